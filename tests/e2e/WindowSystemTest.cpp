// The window-system services under a real X server, in each set-up: the probe program shows a
// frameless window and a framed one, and xdotool, xprop and xwininfo check what it does.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include "tests/e2e/Desktop.h"

namespace {

// Runs the probe program and talks to it in lines over its standard input and output. Replies and
// unasked reports share one stream, so tests must read them in the order in which the probe prints
// them.
class Probe {
 public:
  explicit Probe(const Desktop& desktop) : desktop_(desktop) {
    process_.setProcessEnvironment(desktop.Environment());
    process_.setReadChannel(QProcess::StandardOutput);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(VARNOQ_WMPROBE, {});
    EXPECT_TRUE(process_.waitForStarted(5000));
    // On a timeout the answer is "", which splits into one part; the ids then stay empty and Ok()
    // is false.
    const QStringList ids = Expect("windows").split(' ');
    if (ids.size() == 3) {
      frameless_ = ids[1];
      framed_ = ids[2];
    }
  }
  // Closing its input makes the probe's read return 0, on which it leaves its event loop; the kill
  // is for a probe that hangs.
  ~Probe() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(3000)) {
      process_.kill();
      process_.waitForFinished(3000);
    }
  }

  bool Ok() const { return !frameless_.isEmpty(); }
  const QString& Frameless() const { return frameless_; }
  const QString& Framed() const { return framed_; }

  // The next line that starts with prefix, within timeoutMs; "" if none came.
  QString Expect(const QString& prefix, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
      // Buffered lines are drained before the state is checked, so the last words of a probe that
      // has just ended are still found.
      while (process_.canReadLine()) {
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        // Lines that do not match are dropped for good: waiting for "moved" loses a "compositor
        // off" that came before it.
        if (line.startsWith(prefix)) return line;
      }
      if (process_.state() != QProcess::Running) break;
      process_.waitForReadyRead(50);
    }
    return {};
  }

  QString Ask(const QString& command, const QString& prefix) {
    // The probe runs a command only once it has read the newline.
    process_.write((command + "\n").toUtf8());
    process_.waitForBytesWritten(1000);
    return Expect(prefix);
  }

  // Asks for the state until it reads as wanted; the last answer.
  QString WaitForState(const QString& wanted) {
    QString state;
    // Activation reaches the probe some time after it was asked for, so one question could catch
    // the old state. The prefix match leaves the coordinates after it free.
    Desktop::WaitFor([&] {
      state = Ask("state", "state");
      return state.startsWith(wanted);
    });
    return state;
  }

  // Where X puts the frameless window's top-left corner.
  QPoint Position() const {
    const QString shell = desktop_.Tool("xdotool", {"getwindowgeometry", "--shell", frameless_});
    const QRegularExpressionMatch x = QRegularExpression("X=(-?\\d+)").match(shell);
    const QRegularExpressionMatch y = QRegularExpression("Y=(-?\\d+)").match(shell);
    return x.hasMatch() && y.hasMatch() ? QPoint(x.captured(1).toInt(), y.captured(1).toInt())
                                        : QPoint(-1, -1);
  }

  QPoint WaitForPosition(const QPoint& wanted) const {
    QPoint position;
    // Keeps the last position measured, so a failed comparison shows where the window really
    // ended.
    Desktop::WaitFor([&] { return (position = Position()) == wanted; }, 3000);
    return position;
  }

  // Presses the left button in the title strip, moves the pointer by offset and releases.
  QString Drag(const QPoint& offset) {
    // The point lies inside the probe's strip, 30 pixels high: a window at (200, 200) is pressed
    // at (250, 215), and an offset of (60, 40) releases it at (310, 255).
    const QPoint start = Position() + QPoint(50, 15);
    const QPoint end = start + offset;
    Xdotool({"mousemove", QString::number(start.x()), QString::number(start.y())});
    Xdotool({"mousedown", "1"});
    // The pointer may move only after the probe has reported the start of the drag; otherwise the
    // motion could come before the move has begun.
    const QString way = Expect("drag");
    Xdotool({"mousemove", QString::number(end.x()), QString::number(end.y())});
    Xdotool({"mouseup", "1"});
    return way;
  }

  void Keys(const QStringList& keys) const { Xdotool(QStringList{"key", "--delay", "40"} + keys); }

  void Xdotool(const QStringList& arguments) const {
    desktop_.Tool("xdotool", arguments);
    // Gives the X server and the probe time to handle one input before the next is sent.
    QThread::msleep(60);
  }

 private:
  const Desktop& desktop_;
  QProcess process_;
  QString frameless_;
  QString framed_;
};

// The line the probe prints when a move of its own ends: from (200, 200) by (60, 40) gives "moved
// 260 240".
QString MovedBy(const QPoint& from, const QPoint& by) {
  return QString("moved %1 %2").arg(from.x() + by.x()).arg(from.y() + by.y());
}

// A macro, because the skip and the assertion must return from the test body itself. The desktop
// is declared first, so the probe is destroyed while its display still exists.
#define START(setup)                                                 \
  Desktop desktop(setup);                                            \
  if (!desktop.Ok()) GTEST_SKIP() << desktop.Reason().toStdString(); \
  Probe probe(desktop);                                              \
  ASSERT_TRUE(probe.Ok()) << "the probe showed no windows"

TEST(WindowSystemTest, WithoutAWindowManagerTheWindowMovesByHandAndCannotBeMinimized) {
  START(Desktop::Setup::kNoWindowManager);
  // The expected step of one arrow key in pixels: Right, Right, Down add up to (16, 8).
  constexpr int s = 8;
  EXPECT_EQ(probe.Ask("facts", "facts"), "facts wm=0 moveresize=0 minimize=0");
  EXPECT_EQ(probe.Ask("extents", "extents"), "extents 0 0 0 0 0 0 0 0");

  // Nothing activates a window here unless the program does.
  EXPECT_EQ(probe.Ask("activate", "activated"), "activated");
  EXPECT_TRUE(probe.WaitForState("state active=1").startsWith("state active=1"));
  // Both sides are decimal window ids, so they can be compared as text.
  EXPECT_EQ(desktop.Tool("xdotool", {"getwindowfocus"}).trimmed(), probe.Frameless());

  const QPoint start = probe.Position();
  EXPECT_EQ(probe.Drag({60, 40}), "drag own");
  EXPECT_EQ(probe.Expect("moved"), MovedBy(start, {60, 40}));
  const QPoint dragged = probe.WaitForPosition(start + QPoint(60, 40));
  EXPECT_EQ(dragged, start + QPoint(60, 40));

  EXPECT_EQ(probe.Ask("keymove", "keymove"), "keymove own");
  // The letter must neither move the window nor end the move; Return ends it and keeps the place.
  probe.Keys({"Right", "Right", "Down", "a", "Return"});
  EXPECT_EQ(probe.Expect("moved"), MovedBy(dragged, {2 * s, s}));
  EXPECT_EQ(probe.WaitForPosition(dragged + QPoint(2 * s, s)), dragged + QPoint(2 * s, s));

  EXPECT_EQ(probe.Ask("keymove", "keymove"), "keymove own");
  // Escape gives back the place before this move, so the expected line equals the one of the move
  // before.
  probe.Keys({"Left", "Up", "Escape"});
  EXPECT_EQ(probe.Expect("moved"), MovedBy(dragged, {2 * s, s}));

  EXPECT_EQ(probe.Ask("keymove", "keymove"), "keymove own");
  // Up takes the offset from (16, 8) to (16, 0), and a click ends the move there.
  probe.Keys({"Up"});
  probe.Xdotool({"click", "1"});
  EXPECT_EQ(probe.Expect("moved"), MovedBy(dragged, {2 * s, 0}));

  EXPECT_EQ(probe.Ask("minimize", "minimize"), "minimize no");
  // Leaves time for a wrongly sent minimize to take effect before the window is looked at.
  QThread::msleep(200);
  EXPECT_TRUE(desktop.Tool("xwininfo", {"-id", probe.Frameless()}).contains("IsViewable"));
}

TEST(WindowSystemTest, UnderOpenboxTheWindowManagerMovesMinimizesAndFramesTheWindow) {
  START(Desktop::Setup::kOpenbox);
  EXPECT_EQ(probe.Ask("facts", "facts"), "facts wm=1 moveresize=1 minimize=1");

  // The framed window's extents as the window manager wrote them: left, right, top, bottom.
  QString written;
  // Until the property is written, xprop's answer has no " = " in it.
  Desktop::WaitFor([&] {
    written = desktop.Tool("xprop", {"-id", probe.Framed(), "_NET_FRAME_EXTENTS"});
    return written.contains(" = ");
  });
  const QStringList lrtb = written.section(" = ", 1).trimmed().split(", ");
  ASSERT_EQ(lrtb.size(), 4) << written.toStdString();
  EXPECT_GT(lrtb[2].toInt(), 0) << "the framed window has a title bar";
  // The property's order is left, right, top, bottom, the probe's is left, top, right, bottom,
  // hence indices 0, 2, 1, 3: "1, 1, 20, 4" must come back as "1 20 1 4". The frameless window has
  // no frame and reports zeros.
  EXPECT_EQ(probe.Ask("extents", "extents"),
            QString("extents 0 0 0 0 %1 %2 %3 %4").arg(lrtb[0], lrtb[2], lrtb[1], lrtb[3]));

  // Activation goes through the window manager.
  desktop.Tool("xdotool", {"windowactivate", "--sync", probe.Framed()});
  // The framed window is made active first, so that activating the frameless one has something to
  // change.
  EXPECT_TRUE(probe.WaitForState("state active=0").startsWith("state active=0"));
  EXPECT_EQ(probe.Ask("activate", "activated"), "activated");
  EXPECT_TRUE(probe.WaitForState("state active=1").startsWith("state active=1"));
  EXPECT_EQ(desktop.Tool("xdotool", {"getactivewindow"}).trimmed(), probe.Frameless());

  const QPoint start = probe.Position();
  EXPECT_EQ(probe.Drag({60, 40}), "drag wm");
  const QPoint dragged = probe.WaitForPosition(start + QPoint(60, 40));
  EXPECT_EQ(dragged, start + QPoint(60, 40));

  EXPECT_EQ(probe.Ask("keymove", "keymove"), "keymove wm");
  probe.Keys({"Right", "Right", "Return"});
  QPoint moved;
  // The step of a keyboard move is the window manager's choice here, so only the direction is
  // checked.
  Desktop::WaitFor([&] { return (moved = probe.Position()).x() > dragged.x(); }, 3000);
  EXPECT_GT(moved.x(), dragged.x());
  EXPECT_EQ(moved.y(), dragged.y());

  EXPECT_EQ(probe.Ask("minimize", "minimize"), "minimize yes");
  // The window manager keeps WM_STATE and changes it some time after the request, so the test
  // polls.
  EXPECT_TRUE(Desktop::WaitFor([&] {
    return desktop.Tool("xprop", {"-id", probe.Frameless(), "WM_STATE"}).contains("Iconic");
  }));
}

TEST(WindowSystemTest, CompositorWatchSeesTheCompositingManagerStopAndStart) {
  START(Desktop::Setup::kComposited);
  // The probe reports the first state right after its window ids, so this line must be read before
  // the changes below.
  EXPECT_EQ(probe.Expect("compositor"), "compositor on");
  ASSERT_TRUE(desktop.StopCompositor());
  EXPECT_EQ(probe.Expect("compositor"), "compositor off");
  ASSERT_TRUE(desktop.StartCompositor());
  EXPECT_EQ(probe.Expect("compositor"), "compositor on");
}

}  // namespace
