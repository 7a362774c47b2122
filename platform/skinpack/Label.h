// TsLabel: a skinned caption label. It takes no focus; with AutoSize (the default) it sizes
// itself to its text in its font, keeping its left edge; with Transparent (the default) the
// form shows through it.
//
// While a skin is in use its text takes the skin's colour (the pack's UseSkinColor, on): the
// FONTCOLOR of the section of the window behind it when that section has GIVEOWNFONT; a
// section more than half transparent (TRANSPARENCY above 50) hands the question on to the
// window behind that one; a widget without a section is looked through; a window whose
// section the skin lacks, or none behind, gives GLOBALINFO's FONTCOLOR. A FONTCOLOR of $FF00FF
// (or none) leaves the label's own colour.
#pragma once

#include <QColor>
#include <optional>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/skinpack/SkinnedControl.h"

class QLabel;

class TsLabel : public TControl, public SkinnedControl {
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
  void SkinChanged(SkinDrawing* drawing) override;

 protected:
  void FontChanged() override;
  void ColorChanged() override;

 private:
  QLabel* LabelWidget() const;
  void AdjustBounds();

  std::string caption_;
  bool autoSize_ = true;
  bool transparent_ = true;
  // The skin's text colour while a skin is in use and gives one.
  std::optional<QColor> skinColor_;
};
