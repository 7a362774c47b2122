// TsLabel: a skinned caption label. It takes no focus; with AutoSize (the default) it sizes
// itself to its text in its font, keeping its left edge; with Transparent (the default) the
// form shows through it.
#pragma once

#include <string>

#include "platform/forms/Controls.h"

class QLabel;

class TsLabel : public TControl {
 public:
  explicit TsLabel(TComponent* owner);
  const TClassInfo& ClassInfo() const override;
  static const TClassInfo& StaticClassInfo();

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  void ChangeScale(int m, int d) override;
  void Loaded() override;

 protected:
  void FontChanged() override;
  void ColorChanged() override;

 private:
  QLabel* LabelWidget() const;
  void AdjustBounds();

  std::string caption_;
  bool autoSize_ = true;
  bool transparent_ = true;
};
