/*
 * Starts the built program as a child process on a virtual X display and judges it from outside,
 * by its window titles, X properties and exit codes. The display is made once for the suite and
 * reached through a shared pointer, so programs and the key and property helpers work only between
 * suite set-up and tear-down. A test starts a program, waits for a window, acts on it with keys or
 * a close request, and then reads the exit code.
 */
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <string>

#include "tests/e2e/Desktop.h"
#include "tests/e2e/RealProgram.h"

namespace {

// One virtual X server, without a window manager, for the whole suite.
Desktop* display = nullptr;

// The program under test, on the suite's display.
class Program : public RealProgram {
 public:
  Program(const char* path, const QStringList& arguments, const QString& show = {})
      : RealProgram(*display, path, arguments, show) {}
};

// The inner call finds the global three-argument function through its argument types, because this
// overload hides that name inside the namespace.
void Keys(const QString& window, const QStringList& keys) { Keys(*display, window, keys); }

QString Property(const QString& window, const QString& name) {
  return Property(*display, window, name);
}

class ProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display = new Desktop(Desktop::Setup::kNoWindowManager); }
  static void TearDownTestSuite() {
    delete display;
    display = nullptr;
  }
  // Runs before each test, so without a usable X server the tests are reported as skipped, not
  // failed.
  void SetUp() override {
    if (!display->Ok()) {
      GTEST_SKIP() << "end-to-end tests need a virtual X server: "
                   << display->Reason().toStdString();
    }
  }
};

// xdotool reads this as a regular expression; the anchor ties it to the start of the title, so
// boxes titled "Project1" or "Error" do not match.
const QString kMainWindow = "^Varnoq";

TEST_F(ProgramTest, LeaveEndsTheProgramWithExitCodeZeroAndTheTaskBarShowsTheTitle) {
  Program program(VARNOQ_PROJECT1, {});
  const QString window = program.WaitForWindow(kMainWindow);
  ASSERT_FALSE(window.isEmpty());
  EXPECT_EQ(Property(window, "_NET_WM_VISIBLE_NAME"),
            "_NET_WM_VISIBLE_NAME(UTF8_STRING) = \"Project1\"");
  EXPECT_EQ(Property(window, "_NET_WM_ICON_NAME"), "_NET_WM_ICON_NAME(UTF8_STRING) = \"Project1\"");
  // WM_CLASS holds two strings, instance and class; the class comes last.
  EXPECT_TRUE(Property(window, "WM_CLASS").endsWith("\"Project1\""));
  EXPECT_TRUE(
      Property(window, "_NET_WM_NAME").contains(QString::fromUtf8("Varnoq过滤重复（赠品）")));
  // The focus starts in the path box; the leave button is the third stop after it.
  Keys(window, {"Tab", "Tab", "Tab", "space"});
  // No close request is sent here, so the exit must come from the key presses.
  EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(ProgramTest, CloseRequestEndsTheProgramWithoutAQuestion) {
  Program program(VARNOQ_PROJECT1, {});
  const QString window = program.WaitForWindow(kMainWindow);
  ASSERT_FALSE(window.isEmpty());
  // A question box would keep the process running, and the result would then be -1 instead of 0.
  EXPECT_EQ(program.CloseAndWaitForExit(window), 0);
}

// The start state comes in by two routes: the -iconic argument and the VARNOQ_SHOW variable, which
// the third constructor argument sets.
TEST_F(ProgramTest, ShowCommandOpensMaximizedMinimizedOrNormal) {
  struct Case {
    const char* name;
    QStringList arguments;
    QString show;
    bool maximized;
    bool iconic;
  } cases[] = {
      {"default", {}, {}, false, false},
      {"maximized", {}, "maximized", true, false},
      {"-iconic", {"-iconic"}, {}, false, true},
      {"minimized", {}, "minimized", false, true},
  };
  for (const Case& c : cases) {
    Program program(VARNOQ_PROJECT1, c.arguments, c.show);
    const QString window = program.WaitForWindow(kMainWindow);
    ASSERT_FALSE(window.isEmpty()) << c.name;
    QString state;
    auto maximized = [&] {
      state = Property(window, "_NET_WM_STATE");
      return state.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
             state.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
    };
    // A maximized window announces its state after it is mapped; waiting for the other answer
    // costs a maximized start nothing.
    EXPECT_EQ(Desktop::WaitFor(maximized, c.maximized ? 5000 : 200), c.maximized)
        << c.name << ": " << state.toStdString();
    // No window manager is there to iconify the window, so the minimized cases are still found as
    // visible windows; the initial state in WM_HINTS tells them apart.
    EXPECT_EQ(Property(window, "WM_HINTS").contains("Iconic"), c.iconic) << c.name;
    EXPECT_EQ(program.CloseAndWaitForExit(window), 0) << c.name;
  }
}

TEST_F(ProgramTest, VersionSwitchShowsItsBoxBeforeTheWindowAndStartGoesOn) {
  Program program(VARNOQ_PROJECT1, {"/ACVER"});
  const QString box = program.WaitForWindow("^Project1$");
  ASSERT_FALSE(box.isEmpty());
  EXPECT_FALSE(program.HasWindow(kMainWindow));
  Keys(box, {"Return"});
  const QString window = program.WaitForWindow(kMainWindow);
  ASSERT_FALSE(window.isEmpty());
  EXPECT_EQ(program.CloseAndWaitForExit(window), 0);
}

TEST_F(ProgramTest, MissingLayoutResourceReportsApplicationErrorAndExitsWithOne) {
  Program program(VARNOQ_PROJECT1_NOFORM, {});
  const QString box = program.WaitForWindow("^Application Error$");
  ASSERT_FALSE(box.isEmpty());
  EXPECT_FALSE(program.HasWindow(kMainWindow));
  Keys(box, {"Return"});
  EXPECT_EQ(program.WaitForExit(), 1);
}

TEST_F(ProgramTest, UnitThatFailsToStartReportsRuntimeError217) {
  Program program(VARNOQ_FAILUNIT, {});
  const QString box = program.WaitForWindow("^Error$");
  ASSERT_FALSE(box.isEmpty());
  Keys(box, {"Return"});
  // An exit status carries eight bits, so 217 comes through unchanged.
  EXPECT_EQ(program.WaitForExit(), 217);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication qt(argc, argv);
  return RUN_ALL_TESTS();
}
