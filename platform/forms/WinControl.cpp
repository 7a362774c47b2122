/*
 * Implements the focus side of a control: its stored properties, its tab order and the focus
 * policy of its Qt widget. The property table sends loaded values through the same setters that
 * code calls. Each member that touches the widget allows for there being none.
 */
#include "platform/forms/WinControl.h"

#include <QWidget>

#include "platform/forms/Forms.h"
#include "platform/forms/PropertyTable.h"

namespace {

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TWinControl";
  info.parent = &TControl::StaticClassInfo();
  info.properties = {
      IntegerProperty("TabOrder", &TWinControl::SetTabOrder),
      BooleanProperty("TabStop", &TWinControl::SetTabStop),
  };
  return info;
}

}  // namespace

const TClassInfo& TWinControl::StaticClassInfo() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const TClassInfo info = MakeClassInfo();
  return info;
}

const TClassInfo& TWinControl::ClassInfo() const { return StaticClassInfo(); }

TWinControl::TWinControl(TComponent* owner, QWidget* widget, TColor color, bool tabStop)
    : TControl(owner, widget, color), tabStop_(tabStop) {
  // SetTabStop returns early on an unchanged value, so the initial policy has to be applied here.
  ApplyFocusPolicy();
}

void TWinControl::SetTabOrder(int tabOrder) {
  if (tabOrder_ == tabOrder) return;
  tabOrder_ = tabOrder;
  // During loading, or without a parent, only the number is stored and no reordering is asked for.
  if (Parent() != nullptr && !Loading()) Parent()->UpdateTabOrder();
}

void TWinControl::SetTabStop(bool tabStop) {
  if (tabStop_ == tabStop) return;
  tabStop_ = tabStop;
  ApplyFocusPolicy();
}

void TWinControl::ApplyFocusPolicy() {
  // A control that is no tab stop still takes the focus when clicked.
  if (Widget() != nullptr) Widget()->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::Focused() const { return Widget() != nullptr && Widget()->hasFocus(); }

// Visibility is judged relative to the window, so a control can qualify before its window is
// shown.
bool TWinControl::CanFocus() const {
  return Widget() != nullptr && Widget()->isVisibleTo(Widget()->window()) &&
         Widget()->isEnabled() && Widget()->focusPolicy() != Qt::NoFocus;
}

void TWinControl::SetFocus() {
  if (Widget() != nullptr) Widget()->setFocus(Qt::OtherFocusReason);
}
