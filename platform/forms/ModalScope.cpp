/*
 * Disables the program's windows for the lifetime of a scope object.
 */
#include "platform/forms/ModalScope.h"

#include <QApplication>

ModalScope::ModalScope() : active_(QApplication::activeWindow()) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isWindow() && window->isVisible() && window->isEnabled()) {
      window->setEnabled(false);
      // Windows already disabled are not recorded, so a nested scope leaves them to the outer one.
      disabled_.emplace_back(window);
    }
  }
}

ModalScope::~ModalScope() {
  for (const QPointer<QWidget>& window : disabled_) {
    if (window) window->setEnabled(true);
  }
  if (active_ && active_->isVisible()) active_->activateWindow();
}
