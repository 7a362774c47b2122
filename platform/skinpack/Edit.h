// TsEdit: the skinned one-line edit box. Text is 8-bit text in the system code page, exactly
// as last set or as the user typed it (typed characters the code page lacks become its
// default character); writing an equal text changes nothing. ImeName names the input method
// switched on while the box has the focus (see ImeHook.h).
#pragma once

#include <string>

#include "platform/forms/WinControl.h"
#include "platform/skinpack/BoundLabel.h"
#include "platform/skinpack/SkinData.h"

class QLineEdit;

class TsEdit : public TWinControl {
 public:
  explicit TsEdit(TComponent* owner);
  ~TsEdit() override;
  const TClassInfo& ClassInfo() const override;
  static const TClassInfo& StaticClassInfo();

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  const std::string& ImeName() const { return imeName_; }
  void SetImeName(const std::string& imeName) { imeName_ = imeName; }
  TsCtrlSkinData& SkinData() { return skinData_; }
  TsBoundLabel& BoundLabel() { return boundLabel_; }

 protected:
  void ColorChanged() override;

 private:
  friend class EditWidget;
  QLineEdit* LineEdit() const;
  void FocusEntered();
  void FocusLeft();

  std::string text_;
  std::string imeName_;
  TsCtrlSkinData skinData_;
  TsBoundLabel boundLabel_;
};
