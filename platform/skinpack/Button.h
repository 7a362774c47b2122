// TsButton: the skinned push button. A click (mouse, or Space or Enter while it has the
// focus) runs OnClick inside the exception frame. No button is a default or cancel button, so
// Enter elsewhere and Esc click nothing. While the skin holds its section it is drawn from it
// by the skin's style, its states driven by a SkinAnimator (fading, glow).
#pragma once

#include <QMetaObject>
#include <string>

#include "platform/forms/WinControl.h"
#include "platform/skinpack/SkinData.h"
#include "platform/skinpack/SkinnedControl.h"

class QPushButton;

class TsButton : public TWinControl, public SkinnedControl {
 public:
  explicit TsButton(TComponent* owner);
  ~TsButton() override;
  const TClassInfo& ClassInfo() const override;
  static const TClassInfo& StaticClassInfo();

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TsCtrlSkinData& SkinData() { return skinData_; }
  void SetOnClick(TNotifyEvent onClick) { onClick_ = std::move(onClick); }
  const TNotifyEvent& OnClick() const { return onClick_; }

  // Runs OnClick, as a click does.
  virtual void Click();

  void SkinChanged(SkinDrawing* drawing) override;

 private:
  QPushButton* PushButton() const;

  std::string caption_;
  TsCtrlSkinData skinData_;
  TNotifyEvent onClick_;
  QMetaObject::Connection clicked_;
};
