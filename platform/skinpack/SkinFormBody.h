// SkinFormBody: a form's body while the skin is in use: the form's Color becomes GLOBALINFO's
// COLOR, and its client area, given the section FORM, is painted with FORM's fill before its
// controls, which show it wherever they are transparent (the label, the status bar, a button's
// rounded corners). FORM's border mask belongs to the window's frame and is not drawn here.
// When the skin goes, the form gets its own Color back and its plain body. A skin without
// FORM leaves the body plain in the skin's colour; one without GLOBALINFO's COLOR leaves the
// form's Color.
#pragma once

#include <QObject>

#include "platform/forms/Graphics.h"

class SkinDrawing;
class TForm;

class SkinFormBody : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kSection = "FORM";

  // Gives form's body the skin of drawing, or its own look back when drawing is null.
  static void Apply(TForm& form, SkinDrawing* drawing);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SkinFormBody(TForm& form, TColor ownColor);

  TForm& form_;
  TColor ownColor_;
};
