// While a file dialog or a box is shown, every other window of the program is disabled, so no
// command can start. A ModalScope notes the active window and disables each visible, enabled
// top-level window on construction; on destruction (also while an exception unwinds) it
// enables again each of those that still exists and activates the noted window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class ModalScope {
 public:
  ModalScope();
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

  // The window that was active when the scope began; null if none.
  QWidget* ActiveWindow() const { return active_.data(); }

 private:
  QPointer<QWidget> active_;
  std::vector<QPointer<QWidget>> disabled_;
};
