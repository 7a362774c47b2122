// The window-system services on a real X display, driven by the end-to-end tests: a frameless
// top-level window with a title strip (a press there drags the window) and a framed one. It
// answers commands read from standard input, one a line, on standard output:
//   at start            "windows FRAMELESS FRAMED" (X window ids) once both are exposed
//   compositor changes  "compositor on" or "compositor off", the first at start
//   a press in the strip "drag wm" or "drag own"; a move of our own ends with "moved X Y"
//   facts               "facts wm=0|1 moveresize=0|1 minimize=0|1"
//   extents             "extents L T R B L T R B" (the frameless window's, then the framed one's)
//   keymove             "keymove wm" or "keymove own"
//   minimize            "minimize yes" or "minimize no"
//   activate            Activate() on the frameless window; answers "activated"
//   state               "state active=0|1 X Y" of the frameless window
#include <unistd.h>
#include <QApplication>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTest>
#include <QWidget>

#include <cstdio>

#include "platform/forms/CompositorWatch.h"
#include "platform/forms/WindowManager.h"
#include "platform/forms/WindowMover.h"

namespace {

void Say(const QString& line) {
  std::fputs((line + "\n").toUtf8().constData(), stdout);
  std::fflush(stdout);
}

QString Margins(const QMargins& m) {
  return QString("%1 %2 %3 %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

// The title strip: the top 30 pixels of the frameless window.
class TitleStrip : public QWidget {
 public:
  TitleStrip(QWidget& window, WindowMover& mover) : QWidget(&window), mover_(mover) {
    setGeometry(0, 0, window.width(), 30);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::darkBlue));
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const WindowMover::Way way = mover_.StartDrag(event->globalPosition().toPoint());
    Say(way == WindowMover::Way::WindowManager ? "drag wm" : "drag own");
  }

 private:
  WindowMover& mover_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);

  QWidget framed;
  framed.setWindowTitle("framed");
  framed.setGeometry(700, 200, 200, 100);
  QWidget frameless;
  frameless.setWindowTitle("frameless");
  frameless.setWindowFlag(Qt::FramelessWindowHint);
  frameless.setGeometry(200, 200, 300, 200);
  WindowMover mover(frameless);
  TitleStrip strip(frameless, mover);
  QObject::connect(&mover, &WindowMover::Finished,
                   [&] { Say(QString("moved %1 %2").arg(frameless.x()).arg(frameless.y())); });

  CompositorWatch& compositor = Compositor();
  auto sayCompositor = [](bool running) { Say(running ? "compositor on" : "compositor off"); };
  QObject::connect(&compositor, &CompositorWatch::RunningChanged, sayCompositor);

  framed.show();
  frameless.show();
  if (!QTest::qWaitForWindowExposed(&framed) || !QTest::qWaitForWindowExposed(&frameless)) {
    return 1;
  }
  Say(QString("windows %1 %2").arg(frameless.winId()).arg(framed.winId()));
  sayCompositor(compositor.Running());

  auto run = [&](const QByteArray& command) {
    if (command == "facts") {
      Say(QString("facts wm=%1 moveresize=%2 minimize=%3")
              .arg(int(WindowManagerRuns()))
              .arg(int(WindowManagerSupports("_NET_WM_MOVERESIZE")))
              .arg(int(CanMinimize())));
    } else if (command == "extents") {
      Say("extents " + Margins(FrameExtents(frameless)) + " " + Margins(FrameExtents(framed)));
    } else if (command == "keymove") {
      const WindowMover::Way way = mover.StartKeyboardMove();
      Say(way == WindowMover::Way::WindowManager ? "keymove wm" : "keymove own");
    } else if (command == "minimize") {
      Say(Minimize(frameless) ? "minimize yes" : "minimize no");
    } else if (command == "activate") {
      Activate(frameless);
      Say("activated");
    } else if (command == "state") {
      Say(QString("state active=%1 %2 %3")
              .arg(int(frameless.isActiveWindow()))
              .arg(frameless.x())
              .arg(frameless.y()));
    }
  };
  QByteArray pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      qt.quit();
      return;
    }
    pending.append(buffer, got);
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
      const QByteArray command = pending.left(end).trimmed();
      pending.remove(0, end + 1);
      run(command);
    }
  });
  return qt.exec();
}
