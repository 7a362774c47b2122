#include "platform/forms/WindowMover.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/forms/WindowManager.h"
#include "platform/forms/X11Connection.h"

namespace {

// EWMH _NET_WM_MOVERESIZE: the keyboard move's direction, and the source "normal
// application".
constexpr uint32_t kMove = 8;
constexpr uint32_t kMoveKeyboard = 10;
constexpr uint32_t kButton1 = 1;
constexpr uint32_t kSourceApplication = 1;

}  // namespace

WindowMover::WindowMover(QWidget& window) : QObject(&window), window_(window) {}

WindowMover::~WindowMover() {
  if (state_ == State::ByKeyboard) {
    window_.releaseKeyboard();
    window_.releaseMouse();
  }
}

WindowMover::Way WindowMover::StartDrag(const QPoint& globalPos) {
  if (Moving()) return Way::None;
  // On X11 the window manager is asked directly, with the press's own position on the root:
  // Qt's startSystemMove sends the press mapped through the window's position as Qt knows it,
  // which under a reparenting window manager can still be the frame's corner (0, 0) when the
  // first press comes, and the window then jumps by its own distance from the root's corner.
  const X11Connection x11 = X11Connection::Application();
  if (x11.Valid() && WindowManagerSupports("_NET_WM_MOVERESIZE")) {
    // The pointer is ours while the button is down; the window manager takes it from here.
    xcb_ungrab_pointer(x11.Raw(), XCB_CURRENT_TIME);
    x11.SendToRoot(static_cast<uint32_t>(window_.winId()), x11.Atom("_NET_WM_MOVERESIZE"),
                   {static_cast<uint32_t>(globalPos.x()), static_cast<uint32_t>(globalPos.y()),
                    kMove, kButton1, kSourceApplication});
    x11.Flush();
    return Way::WindowManager;
  }
  QWindow* handle = window_.windowHandle();
  if (!x11.Valid() && handle != nullptr && handle->startSystemMove()) return Way::WindowManager;
  pressGlobal_ = globalPos;
  Begin(State::Dragging);
  return Way::Own;
}

WindowMover::Way WindowMover::StartKeyboardMove() {
  if (Moving()) return Way::None;
  if (WindowManagerSupports("_NET_WM_MOVERESIZE")) {
    const X11Connection x11 = X11Connection::Application();
    const QPoint pointer = QCursor::pos();
    x11.SendToRoot(static_cast<uint32_t>(window_.winId()), x11.Atom("_NET_WM_MOVERESIZE"),
                   {static_cast<uint32_t>(pointer.x()), static_cast<uint32_t>(pointer.y()),
                    kMoveKeyboard, 0, kSourceApplication});
    x11.Flush();
    return Way::WindowManager;
  }
  Begin(State::ByKeyboard);
  window_.grabKeyboard();
  window_.grabMouse();
  return Way::Own;
}

void WindowMover::Begin(State state) {
  state_ = state;
  startPos_ = window_.pos();
  qApp->installEventFilter(this);
}

void WindowMover::End() {
  if (state_ == State::ByKeyboard) {
    window_.releaseKeyboard();
    window_.releaseMouse();
  }
  state_ = State::Idle;
  qApp->removeEventFilter(this);
  emit Finished();
}

bool WindowMover::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Hide) {
    End();
    return false;
  }
  switch (state_) {
    case State::Dragging:
      return DragEvent(event);
    case State::ByKeyboard:
      return KeyboardEvent(event);
    case State::Idle:
      break;
  }
  return false;
}

bool WindowMover::DragEvent(QEvent* event) {
  // The press that began the drag holds the pointer for the window, so its moves and its
  // release come here wherever the pointer goes.
  if (event->type() == QEvent::MouseMove) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!(mouse->buttons() & Qt::LeftButton)) {
      End();
      return false;
    }
    window_.move(startPos_ + mouse->globalPosition().toPoint() - pressGlobal_);
  } else if (event->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    End();
  }
  return false;
}

bool WindowMover::KeyboardEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Taken here, so no shortcut fires while the window moves.
      event->accept();
      return true;
    case QEvent::KeyPress: {
      QPoint step;
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
          step = {-kKeyStep, 0};
          break;
        case Qt::Key_Right:
          step = {kKeyStep, 0};
          break;
        case Qt::Key_Up:
          step = {0, -kKeyStep};
          break;
        case Qt::Key_Down:
          step = {0, kKeyStep};
          break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
          End();
          return true;
        case Qt::Key_Escape:
          window_.move(startPos_);
          End();
          return true;
        default:
          return true;
      }
      window_.move(window_.pos() + step);
      return true;
    }
    case QEvent::KeyRelease:
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      End();
      return true;
    default:
      return false;
  }
}
