// The real program's filter button under the pointer, on a real X server: with a compositing
// manager its glow is a window of its own that stays mapped while the pointer rests on the
// button (mapping it makes X send the button a Leave, which must not end the hot state) and goes
// when the pointer leaves; without one there is no glow window.
#include <gtest/gtest.h>

#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "tests/e2e/Desktop.h"
#include "tests/e2e/RealProgram.h"

namespace {

// A data home of the test's own, made before the program that is started with it.
struct EmptyDataHome {
  QTemporaryDir folder;
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment;
    environment.insert("XDG_DATA_HOME", folder.path());
    return environment;
  }
};

// The real program with the built-in skin (no skin folder in its data home).
class Program : private EmptyDataHome, public RealProgram {
 public:
  explicit Program(const Desktop& desktop)
      : RealProgram(desktop, VARNOQ_PROJECT1, {}, {}, Environment()), desktop_(desktop) {}

  // The filter button's centre on the screen: the layout's 256, 48, 75 x 25 in a client area
  // 426 wide, scaled as the window is, inside the skin's frame (4-pixel borders, a 30-pixel
  // title bar, which keep their size at every resolution).
  QPoint FilterButtonCentre(const QString& window) const {
    const QString info = desktop_.Tool("xwininfo", {"-id", window});
    auto field = [&info](const char* name) {
      const QRegularExpressionMatch match =
          QRegularExpression(QString("%1:\\s*(-?\\d+)").arg(name)).match(info);
      return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    const double scale = (field("Width") - 8) / 426.0;
    return QPoint(field("Absolute upper-left X") + 4 + qRound(293 * scale),
                  field("Absolute upper-left Y") + 30 + qRound(60 * scale));
  }

  void MovePointer(QPoint to) const {
    desktop_.Tool("xdotool", {"mousemove", QString::number(to.x()), QString::number(to.y())});
  }

 private:
  const Desktop& desktop_;
};

// The number of the program's mapped windows at each of count samples, every 100 ms.
std::vector<qsizetype> Sampled(const Program& program, int count) {
  std::vector<qsizetype> windows;
  for (int i = 0; i < count; ++i) {
    windows.push_back(program.MappedWindows().size());
    QThread::msleep(100);
  }
  return windows;
}

TEST(GlowTest, UnderACompositingManagerTheGlowStaysWhileThePointerRestsAndGoesWhenItLeaves) {
  Desktop desktop(Desktop::Setup::kComposited);
  if (!desktop.Ok()) GTEST_SKIP() << desktop.Reason().toStdString();
  Program program(desktop);
  const QString window = program.WaitForWindow("^Varnoq");
  ASSERT_FALSE(window.isEmpty());
  program.MovePointer(QPoint(2, 2));
  ASSERT_TRUE(Desktop::WaitFor([&] { return program.MappedWindows().size() == 1; }));

  program.MovePointer(program.FilterButtonCentre(window));
  ASSERT_TRUE(Desktop::WaitFor([&] { return program.MappedWindows().size() == 2; }))
      << "no glow window";
  // Never unmapped while the pointer rests on the button.
  EXPECT_EQ(Sampled(program, 15), std::vector<qsizetype>(15, 2));

  program.MovePointer(QPoint(2, 2));
  EXPECT_TRUE(Desktop::WaitFor([&] { return program.MappedWindows().size() == 1; }, 2000));
}

TEST(GlowTest, WithoutACompositingManagerThereIsNoGlow) {
  Desktop desktop(Desktop::Setup::kOpenbox);
  if (!desktop.Ok()) GTEST_SKIP() << desktop.Reason().toStdString();
  Program program(desktop);
  const QString window = program.WaitForWindow("^Varnoq");
  ASSERT_FALSE(window.isEmpty());
  program.MovePointer(program.FilterButtonCentre(window));
  EXPECT_EQ(Sampled(program, 8), std::vector<qsizetype>(8, 1));
}

}  // namespace
