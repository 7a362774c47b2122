// Moves a frameless top-level window, for a title bar and a window menu drawn inside it.
//
// Dragging (a press of the left button in the title bar): the window manager moves the window
// (_NET_WM_MOVERESIZE on X11, QWindow::startSystemMove elsewhere); where it cannot, as where
// none runs, the window follows the
// pointer by hand until the button is released.
//
// Moving by keyboard (the window menu's Move): the window manager's own keyboard move
// (_NET_WM_MOVERESIZE_MOVE_KEYBOARD, asked of it at the root window) where its _NET_SUPPORTED
// lists _NET_WM_MOVERESIZE; else our own, with the keyboard and the pointer grabbed by the
// window: each arrow key moves it kKeyStep pixels, Return (or Enter) or a click ends the move
// where the window is, Esc puts it back where it was. Other keys do nothing meanwhile and reach
// no control.
//
// The mover is a child of its window and must be created after the application.
#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

class WindowMover : public QObject {
  Q_OBJECT

 public:
  // Who moves the window.
  enum class Way { None, WindowManager, Own };
  static constexpr int kKeyStep = 8;

  explicit WindowMover(QWidget& window);
  ~WindowMover() override;

  // Call from the press of the left button at globalPos; None while a move of our own runs.
  Way StartDrag(const QPoint& globalPos);
  // Call when the window is shown and active; None while a move of our own runs.
  Way StartKeyboardMove();

  // A move of our own runs (dragging or by keyboard).
  bool Moving() const { return state_ != State::Idle; }

 signals:
  // A move of our own has ended, the window where it ends (by Esc: back where it was).
  void Finished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class State { Idle, Dragging, ByKeyboard };

  void Begin(State state);
  void End();
  bool DragEvent(QEvent* event);
  bool KeyboardEvent(QEvent* event);

  QWidget& window_;
  State state_ = State::Idle;
  QPoint pressGlobal_;
  QPoint startPos_;
};
