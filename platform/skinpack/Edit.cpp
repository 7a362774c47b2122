/*
 * Keeps an 8-bit copy of the text beside the Qt line edit and lays the skin's colours over the
 * box's own. User edits flow from the widget into text_, and SetText goes the other way.
 * SkinChanged stores the skin's colours in two optionals, which ColorChanged and FontChanged read
 * when they set the palette. Focus changes pass from the widget through its owner to the input
 * method hook.
 */
#include "platform/skinpack/Edit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>

#include "platform/forms/Application.h"
#include "platform/forms/ImeHook.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/QtText.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/SkinStyle.h"

// Stays outside the unnamed namespace because TsEdit names the global EditWidget as its friend,
// which lets it call the private focus methods.
class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(TsEdit* owner) : owner_(owner) {}
  void Detach() { owner_ = nullptr; }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    // Qt's handling runs first, so the widget is already in its focused state when the owner is
    // told.
    QLineEdit::focusInEvent(event);
    if (owner_ != nullptr) SafeCall(owner_, [this] { owner_->FocusEntered(); });
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    if (owner_ != nullptr) SafeCall(owner_, [this] { owner_->FocusLeft(); });
  }

 private:
  TsEdit* owner_;
};

namespace {

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TsEdit";
  info.parent = &TWinControl::StaticClassInfo();
  info.create = [](TComponent* owner) -> TComponent* { return new TsEdit(owner); };
  info.properties = {
      StringProperty("Text", &TsEdit::SetText),
      StringProperty("ImeName", &TsEdit::SetImeName),
      ObjectProperty("SkinData", &TsEdit::SkinData),
      ObjectProperty("BoundLabel", &TsEdit::BoundLabel),
  };
  return info;
}

}  // namespace

const TClassInfo& TsEdit::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo();
  return info;
}

const TClassInfo& TsEdit::ClassInfo() const { return StaticClassInfo(); }

// The widget is made before the base and the members of this object exist, so EditWidget may only
// store the pointer at this point.
TsEdit::TsEdit(TComponent* owner) : TWinControl(owner, new EditWidget(this), clWindow, true) {
  SetBounds(0, 0, 121, 21);
  // The cached text changes with the user's edits only: a text that was set keeps its bytes,
  // also those that do not decode in the system code page.
  QObject::connect(LineEdit(), &QLineEdit::textEdited,
                   [this](const QString& text) { text_ = FromQString(text); });
}

TsEdit::~TsEdit() {
  // From here on a focus event of the widget no longer reaches this half-destroyed object.
  if (auto* widget = static_cast<EditWidget*>(LineEdit())) widget->Detach();
}

QLineEdit* TsEdit::LineEdit() const { return static_cast<QLineEdit*>(Widget()); }

void TsEdit::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  // QLineEdit::setText does not emit textEdited, so the bytes just stored are not overwritten by
  // their decoded and re-encoded form.
  if (LineEdit() != nullptr) LineEdit()->setText(ToQString(text_));
}

void TsEdit::ColorChanged() {
  TWinControl::ColorChanged();
  if (Widget() == nullptr) return;
  QPalette palette = Widget()->palette();
  const bool skin = skinBackground_ && !skinData_.CustomColor();
  palette.setColor(QPalette::Base, skin ? *skinBackground_ : ColorToQColor(Color()));
  Widget()->setPalette(palette);
}

void TsEdit::FontChanged() {
  TWinControl::FontChanged();
  // Without a skin text colour, or with CustomFont on, the palette stays as the base class left
  // it.
  if (Widget() == nullptr || !skinText_ || skinData_.CustomFont()) return;
  QPalette palette = Widget()->palette();
  palette.setColor(QPalette::Text, *skinText_);
  Widget()->setPalette(palette);
}

void TsEdit::SkinChanged(SkinDrawing* drawing) {
  if (Widget() == nullptr) return;
  const std::string& section = skinData_.SkinSection();
  const bool drawn = Draws(drawing, section);
  // Both are cleared before the new skin is asked, so no colour of the previous skin survives when
  // the section is not drawn.
  skinBackground_.reset();
  skinText_.reset();
  if (drawn) {
    skinBackground_ = drawing->Painter().FillColor(section, SkinState::kNormal);
    skinText_ = drawing->Painter().TextColor(section, SkinState::kNormal);
  }
  SetSkinSection(*Widget(), drawn ? section : "");
  // Both read the optionals and so have to run after they are set.
  FontChanged();
  ColorChanged();
}

void TsEdit::FocusEntered() { imehook::FocusEntered(imeName_); }

void TsEdit::FocusLeft() { imehook::FocusLeft(imeName_); }
