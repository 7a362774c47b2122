/*
 * Ties a Qt push button to the click event and skin of a form control. A click, by mouse or key,
 * comes out of the widget as the clicked signal and runs through SafeCall to Click() and from
 * there to the handler. SkinChanged sets the widget's section and replaces its animator whenever
 * the skin changes.
 */
#include "platform/skinpack/Button.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/forms/Application.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/QtText.h"
#include "platform/skinpack/SkinAnimator.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/SkinStyle.h"

namespace {

class ButtonWidget : public QPushButton {
 public:
  ButtonWidget() {
    // Inside a QDialog Qt makes push buttons auto-default, and Enter in another field could then
    // click one of them.
    setAutoDefault(false);
    setDefault(false);
  }

 protected:
  // Qt clicks on Enter only for default buttons of dialogs; here Enter clicks the button
  // that has the focus, as Space does.
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
      // Accepted so that the key does not go on to the parent widget as well.
      event->accept();
      click();
      return;
    }
    // Space, and Enter with a modifier such as Ctrl, keep Qt's own handling.
    QPushButton::keyPressEvent(event);
  }
};

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TsButton";
  info.parent = &TWinControl::StaticClassInfo();
  info.create = [](TComponent* owner) -> TComponent* { return new TsButton(owner); };
  info.properties = {
      StringProperty("Caption", &TsButton::SetCaption),
      {"OnClick",
       [](TPersistent& i, TReader& r) { static_cast<TsButton&>(i).SetOnClick(r.ReadEvent()); },
       nullptr},
      ObjectProperty("SkinData", &TsButton::SkinData),
  };
  return info;
}

}  // namespace

const TClassInfo& TsButton::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo();
  return info;
}

const TClassInfo& TsButton::ClassInfo() const { return StaticClassInfo(); }

TsButton::TsButton(TComponent* owner) : TWinControl(owner, new ButtonWidget, clBtnFace, true) {
  SetBounds(0, 0, 75, 25);
  // The lambda holds this and the connection has no context object, so its handle is kept for the
  // destructor to cut.
  clicked_ = QObject::connect(PushButton(), &QPushButton::clicked,
                              [this] { SafeCall(this, [this] { Click(); }); });
}

TsButton::~TsButton() { QObject::disconnect(clicked_); }

QPushButton* TsButton::PushButton() const { return static_cast<QPushButton*>(Widget()); }

void TsButton::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  if (PushButton() != nullptr) PushButton()->setText(ToQString(caption_));
}

void TsButton::Click() {
  if (onClick_) onClick_(this);
}

void TsButton::SkinChanged(SkinDrawing* drawing) {
  QPushButton* button = PushButton();
  if (button == nullptr) return;
  // The old animator goes first, even when the section stays the same: a second one would react to
  // the same events, and Of() finds just one.
  delete SkinAnimator::Of(button);
  const std::string& section = skinData_.SkinSection();
  if (!Draws(drawing, section)) {
    SetSkinSection(*button, "");
    return;
  }
  SetSkinSection(*button, section);
  // The button's widget becomes the animator's parent and deletes it with itself, so no pointer is
  // kept here.
  new SkinAnimator(*button, section);
}
