// The window-system services headless: the offscreen platform has no X server, no window
// manager and no compositing manager; the compositor is faked through its seam.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/forms/CompositorWatch.h"
#include "platform/forms/WindowManager.h"
#include "platform/forms/WindowMover.h"
#include "platform/forms/X11Connection.h"

namespace {

// Makes SetRunning callable from the tests, so they can switch the compositor on and off without a
// real one.
class FakeCompositor : public CompositorWatch {
 public:
  explicit FakeCompositor(bool running) : CompositorWatch(running) {}
  using CompositorWatch::SetRunning;
};

// A frameless top-level window with a line edit holding the focus, shown at a known place.
class FramelessWindow {
 public:
  // Being frameless, the window has pos() equal to the corner set here, (100, 100), which the move
  // tests count from. The edit takes the focus so that keys which escape a keyboard move would
  // show up as text in it.
  FramelessWindow() {
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 200);
    edit = new QLineEdit(&window);
    edit->setGeometry(10, 40, 200, 24);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
  }

  QWidget window;
  // Owned by the window as its child.
  QLineEdit* edit;
};

// Delivers the event synchronously, so its effects can be checked right after the call. The local
// position is worked out anew each time because the window moves between events. For a move,
// button is NoButton and held carries the pressed buttons; for a release, button is the one let
// go.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent event(type, target->mapFromGlobal(global), global, button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// The connection is invalid here, yet each query must still return an empty answer: zero for the
// root, atoms and owners, an empty list for properties.
TEST(WindowSystemTest, OffX11EveryQueryAnswersNone) {
  const X11Connection x11 = X11Connection::Application();
  EXPECT_FALSE(x11.Valid());
  EXPECT_EQ(x11.Root(), 0u);
  EXPECT_EQ(x11.Atom("_NET_SUPPORTED"), 0u);
  EXPECT_EQ(x11.SelectionOwner(1), 0u);
  EXPECT_TRUE(x11.Property32(1, 1, 0).empty());

  FramelessWindow frameless;
  EXPECT_FALSE(WindowManagerRuns());
  EXPECT_FALSE(WindowManagerSupports("_NET_WM_MOVERESIZE"));
  EXPECT_EQ(FrameExtents(frameless.window), QMargins());
  EXPECT_FALSE(Compositor().Running());

  // Without a window manager a window cannot be minimized; trying leaves it as it is.
  EXPECT_FALSE(CanMinimize());
  EXPECT_FALSE(Minimize(frameless.window));
  EXPECT_FALSE(frameless.window.isMinimized());
  EXPECT_TRUE(frameless.window.isVisible());
}

// The second window is made active first, so that activating the first one is a real change and
// not the state left over from showing it.
TEST(WindowSystemTest, ActivateMakesTheWindowActive) {
  FramelessWindow first;
  FramelessWindow second;
  Activate(second.window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&second.window));
  Activate(first.window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&first.window));
  EXPECT_EQ(QApplication::activeWindow(), &first.window);
}

// Three SetRunning calls give two signals, because setting true while already true changes
// nothing.
TEST(WindowSystemTest, FakeCompositorTellsItsListenersOfEachChange) {
  FakeCompositor fake(false);
  SetCompositor(&fake);
  EXPECT_EQ(&Compositor(), &fake);
  QSignalSpy changes(&Compositor(), &CompositorWatch::RunningChanged);
  fake.SetRunning(true);
  fake.SetRunning(true);
  EXPECT_TRUE(Compositor().Running());
  fake.SetRunning(false);
  // Stops the test on a wrong count, before the records are indexed.
  ASSERT_EQ(changes.count(), 2);
  EXPECT_EQ(changes[0][0].toBool(), true);
  EXPECT_EQ(changes[1][0].toBool(), false);

  // Uninstalls the fake before it goes out of scope; null brings back a different watch, which
  // reports no compositor here.
  SetCompositor(nullptr);
  EXPECT_NE(&Compositor(), &fake);
  EXPECT_FALSE(Compositor().Running());
}

TEST(WindowSystemTest, WithoutAWindowManagerTheWindowFollowsTheDraggingPointer) {
  FramelessWindow frameless;
  WindowMover mover(frameless.window);
  QSignalSpy finished(&mover, &WindowMover::Finished);
  // The window is at (100, 100), so the pointer holds it at offset (50, 10), and that offset stays
  // fixed during the drag.
  const QPoint press(150, 110);
  ASSERT_EQ(mover.StartDrag(press), WindowMover::Way::Own);
  EXPECT_TRUE(mover.Moving());
  // A second start is refused while a move is under way.
  EXPECT_EQ(mover.StartDrag(press), WindowMover::Way::None);

  SendMouse(&frameless.window, QEvent::MouseMove, {170, 140}, Qt::NoButton, Qt::LeftButton);
  // (170, 140) less the offset (50, 10).
  EXPECT_EQ(frameless.window.pos(), QPoint(120, 130));
  SendMouse(&frameless.window, QEvent::MouseMove, {140, 100}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(frameless.window.pos(), QPoint(90, 90));
  SendMouse(&frameless.window, QEvent::MouseButtonRelease, {140, 100}, Qt::LeftButton,
            Qt::NoButton);
  EXPECT_FALSE(mover.Moving());
  EXPECT_EQ(finished.count(), 1);

  // Once released, the pointer moves alone.
  SendMouse(&frameless.window, QEvent::MouseMove, {400, 400}, Qt::NoButton, Qt::LeftButton);
  // The event still reports the left button as held, so it is the ended move, not the button
  // state, that keeps the window in place.
  EXPECT_EQ(frameless.window.pos(), QPoint(90, 90));
}

TEST(WindowSystemTest, OwnKeyboardMoveStepsByArrowsAndEndsByReturnEscOrAClick) {
  constexpr int s = WindowMover::kKeyStep;
  using K = QKeyCombination;
  // moved is the expected shift from the starting corner (100, 100), and endByClick adds a mouse
  // click after the keys for the case that has no ending key.
  struct Case {
    const char* name;
    std::vector<QKeyCombination> keys;
    bool endByClick;
    QPoint moved;
  } cases[] = {
      {"arrows then Return",
       {K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Down), K(Qt::Key_Return)},
       false,
       {2 * s, s}},
      {"Enter of the keypad",
       {K(Qt::Key_Up), K(Qt::KeypadModifier, Qt::Key_Enter)},
       false,
       {0, -s}},
      {"Esc puts it back", {K(Qt::Key_Left), K(Qt::Key_Up), K(Qt::Key_Escape)}, false, {0, 0}},
      {"other keys and shortcuts do nothing, a click ends",
       {K(Qt::Key_A), K(Qt::ControlModifier, Qt::Key_Q), K(Qt::Key_Left)},
       true,
       {-s, 0}},
  };
  for (const Case& c : cases) {
    // A fresh window for each case, so position, focus and signal counts start over.
    FramelessWindow frameless;
    int shortcuts = 0;
    QAction quit(&frameless.window);
    // One case sends Ctrl+Q during the move; this action counts whether the shortcut got through.
    quit.setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Q));
    frameless.window.addAction(&quit);
    QObject::connect(&quit, &QAction::triggered, [&] { ++shortcuts; });
    WindowMover mover(frameless.window);
    QSignalSpy finished(&mover, &WindowMover::Finished);

    ASSERT_EQ(mover.StartKeyboardMove(), WindowMover::Way::Own) << c.name;
    // Both grabs belong to the moved window during the move; the keys and the click below rely on
    // them to find their target.
    EXPECT_EQ(QWidget::keyboardGrabber(), &frameless.window) << c.name;
    EXPECT_EQ(QWidget::mouseGrabber(), &frameless.window) << c.name;
    // Keys go where the grab sends them, as a real keyboard's do.
    for (QKeyCombination key : c.keys) {
      QTest::keyClick(static_cast<QWidget*>(nullptr), key.key(), key.keyboardModifiers());
    }
    if (c.endByClick) QTest::mouseClick(QWidget::mouseGrabber(), Qt::LeftButton);

    // For example, Right, Right, Down gives (100 + 2s, 100 + s), while Left, Up, Esc ends at (100,
    // 100) again.
    EXPECT_EQ(frameless.window.pos(), QPoint(100, 100) + c.moved) << c.name;
    EXPECT_FALSE(mover.Moving()) << c.name;
    EXPECT_EQ(finished.count(), 1) << c.name;
    // Each way of ending must release both grabs, or later input would keep going to the moved
    // window.
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr) << c.name;
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.name;
    EXPECT_EQ(shortcuts, 0) << c.name;
    // The edit has the focus, so an "A" that slipped past the grab would have been typed here.
    EXPECT_TRUE(frameless.edit->text().isEmpty()) << c.name;
    // Afterwards keys and shortcuts reach the window again.
    QTest::keyClick(frameless.edit, Qt::Key_A);
    QTest::keyClick(frameless.edit, Qt::Key_Q, Qt::ControlModifier);
    // Exactly one "a" and one shortcut: both come from the two key clicks just above.
    EXPECT_EQ(frameless.edit->text(), "a") << c.name;
    EXPECT_EQ(shortcuts, 1) << c.name;
  }
}

// A move can also end without a key or click: hiding the window must stop it and give the keyboard
// back.
TEST(WindowSystemTest, HidingTheWindowEndsItsMove) {
  FramelessWindow frameless;
  WindowMover mover(frameless.window);
  ASSERT_EQ(mover.StartKeyboardMove(), WindowMover::Way::Own);
  frameless.window.hide();
  EXPECT_FALSE(mover.Moving());
  EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

}  // namespace
