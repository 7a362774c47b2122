// TWinControl: a control that can take the keyboard focus, with its place in the form's
// tab order (TabOrder) and whether Tab stops at it (TabStop).
#pragma once

#include "platform/forms/Controls.h"

class TWinControl : public TControl {
 public:
  const TClassInfo& ClassInfo() const override;
  static const TClassInfo& StaticClassInfo();

  // -1 until stored or set: such controls follow the numbered ones in attachment order.
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);

  bool Focused() const;
  bool CanFocus() const;
  void SetFocus();

 protected:
  TWinControl(TComponent* owner, QWidget* widget, TColor color, bool tabStop);

 private:
  void ApplyFocusPolicy();

  int tabOrder_ = -1;
  bool tabStop_;
};
