// TsEdit: the skinned one-line edit box. Text is 8-bit text in the system code page, exactly
// as last set or as the user typed it (typed characters the code page lacks become its
// default character); writing an equal text changes nothing. ImeName names the input method
// switched on while the box has the focus (see ImeHook.h). While the skin holds its section,
// the skin's style draws its border and fill from it, and its background and text take the
// section's COLOR and FONTCOLOR unless CustomColor and CustomFont keep its own (a FONTCOLOR
// the section lacks keeps its own text colour); otherwise it keeps its standard look in its
// own colours.
#pragma once

#include <QColor>
#include <optional>
#include <string>

#include "platform/forms/WinControl.h"
#include "platform/skinpack/BoundLabel.h"
#include "platform/skinpack/SkinData.h"
#include "platform/skinpack/SkinnedControl.h"

class QLineEdit;

class TsEdit : public TWinControl, public SkinnedControl {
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

  void SkinChanged(SkinDrawing* drawing) override;

 protected:
  void ColorChanged() override;
  void FontChanged() override;

 private:
  friend class EditWidget;
  QLineEdit* LineEdit() const;
  void FocusEntered();
  void FocusLeft();

  std::string text_;
  std::string imeName_;
  TsCtrlSkinData skinData_;
  TsBoundLabel boundLabel_;
  // The skin's colours while the skin draws the box.
  std::optional<QColor> skinBackground_;
  std::optional<QColor> skinText_;
};
