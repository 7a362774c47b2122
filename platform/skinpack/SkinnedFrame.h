// SkinnedFrame: the frame the skin gives one top-level window. The window is made frameless and
// its contents margins are set to the frame's borders and title bar (SkinFrameMetrics.h), so
// its client area keeps its size inside them. Under its contents the window's body and borders
// are painted from its body section (FORM for a form, DIALOG for a dialog or box), hot while the
// window is active; across its top lies its title bar (SkinTitleBar.h) with the title buttons
// the window's flags ask for (close always; minimize and maximize with their boxes).
//
// The title bar moves the window by dragging (WindowMover.h); a right click on it, a click on
// its icon or Alt+Space opens the window menu (SkinWindowMenu.h). The close button and Alt+F4
// close a form as its close box does and answer a dialog as Esc does. Minimize iconifies where
// a window manager can; without one the minimize button and entry are disabled.
//
// A message box is made as wide as its title bar needs to show the whole caption. The frame is
// a child object of its window and lives as long as it; it draws nothing while no skin is in
// use.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/forms/FrameProvider.h"
#include "platform/skinpack/SkinFrameMetrics.h"

class QMessageBox;
class QWidget;
class SkinTitleBar;
class WindowMover;

class SkinnedFrame : public QObject {
  Q_OBJECT

 public:
  SkinnedFrame(QWidget& window, TWindowKind kind, const SkinFrameMetrics& metrics);
  ~SkinnedFrame() override;

  // The frame of window; null when it has none.
  static SkinnedFrame* Of(const QWidget& window);

  QWidget& Window() { return window_; }
  TWindowKind Kind() const { return kind_; }
  SkinTitleBar& TitleBar() { return *titleBar_; }
  const char* BodySection() const;
  // Opens the window menu at globalPos and runs it until it closes.
  void OpenMenu(const QPoint& globalPos);
  // The close button's answer: a form's close request, a dialog's Esc.
  void CloseWindow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintBody();
  void UpdateMinimize();
  void WidenForCaption(QMessageBox& box);

  QWidget& window_;
  TWindowKind kind_;
  SkinFrameMetrics metrics_;
  bool minimizeBox_ = false;
  bool maximizeBox_ = false;
  SkinTitleBar* titleBar_ = nullptr;
  WindowMover* mover_ = nullptr;
  bool menuOpen_ = false;
};
