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

namespace {

// One virtual X server, without a window manager, for the whole suite.
Desktop* display = nullptr;

QString Tool(const QString& program, const QStringList& arguments) {
  return display->Tool(program, arguments);
}

// What the close box does: the window manager's delete request to the window.
void RequestClose(const QString& window) {
  xcb_connection_t* connection = display->Connection();
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window.toUInt();
  event.type = display->Atom("WM_PROTOCOLS");
  event.data.data32[0] = display->Atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

// The program under test, started on the virtual display.
class Program {
 public:
  Program(const char* path, const QStringList& arguments, const QString& show = {}) {
    QProcessEnvironment environment = display->Environment();
    environment.insert("XDG_CONFIG_HOME", config_.path());
    environment.remove("VARNOQ_SHOW");
    if (!show.isEmpty()) environment.insert("VARNOQ_SHOW", show);
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(path, arguments);
    EXPECT_TRUE(process_.waitForStarted(5000)) << path;
  }
  ~Program() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(3000);
    }
  }

  // The first window of the program whose name matches, waiting up to ten seconds; "" if none.
  QString WaitForWindow(const QString& name) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && process_.state() == QProcess::Running) {
      const QString found = Tool("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                                             QString::number(process_.processId()), "--name", name})
                                .section('\n', 0, 0)
                                .trimmed();
      if (!found.isEmpty()) return found;
      QThread::msleep(50);
    }
    return {};
  }

  // Exit code after the window manager's close requests (the close box), sent until the
  // program ends: under a bare X server Qt now and then drops the first request that reaches
  // a freshly mapped window.
  int CloseAndWaitForExit(const QString& window) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      RequestClose(window);
      if (process_.waitForFinished(1000)) {
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
      }
    }
    return WaitForExit();
  }

  bool HasWindow(const QString& name) {
    return !Tool("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                             QString::number(process_.processId()), "--name", name})
                .trimmed()
                .isEmpty();
  }

  // Exit code, or -1 when the program did not end normally within ten seconds.
  int WaitForExit() {
    if (!process_.waitForFinished(10000)) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }

 private:
  QTemporaryDir config_;
  QProcess process_;
};

void Keys(const QString& window, const QStringList& keys) {
  Tool("xdotool", {"windowfocus", "--sync", window});
  QThread::msleep(200);
  Tool("xdotool", QStringList{"key", "--delay", "50"} + keys);
}

QString Property(const QString& window, const QString& name) {
  return Tool("xprop", {"-id", window, name}).trimmed();
}

class ProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display = new Desktop(Desktop::Setup::kNoWindowManager); }
  static void TearDownTestSuite() {
    delete display;
    display = nullptr;
  }
  void SetUp() override {
    if (!display->Ok()) {
      GTEST_SKIP() << "end-to-end tests need a virtual X server: "
                   << display->Reason().toStdString();
    }
  }
};

const QString kMainWindow = "^Varnoq";

TEST_F(ProgramTest, LeaveEndsTheProgramWithExitCodeZeroAndTheTaskBarShowsTheTitle) {
  Program program(VARNOQ_PROJECT1, {});
  const QString window = program.WaitForWindow(kMainWindow);
  ASSERT_FALSE(window.isEmpty());
  EXPECT_EQ(Property(window, "_NET_WM_VISIBLE_NAME"),
            "_NET_WM_VISIBLE_NAME(UTF8_STRING) = \"Project1\"");
  EXPECT_EQ(Property(window, "_NET_WM_ICON_NAME"), "_NET_WM_ICON_NAME(UTF8_STRING) = \"Project1\"");
  EXPECT_TRUE(Property(window, "WM_CLASS").endsWith("\"Project1\""));
  EXPECT_TRUE(
      Property(window, "_NET_WM_NAME").contains(QString::fromUtf8("Varnoq过滤重复（赠品）")));
  // The focus starts in the path box; the leave button is the third stop after it.
  Keys(window, {"Tab", "Tab", "Tab", "space"});
  EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(ProgramTest, CloseRequestEndsTheProgramWithoutAQuestion) {
  Program program(VARNOQ_PROJECT1, {});
  const QString window = program.WaitForWindow(kMainWindow);
  ASSERT_FALSE(window.isEmpty());
  EXPECT_EQ(program.CloseAndWaitForExit(window), 0);
}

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
    QThread::msleep(200);
    const QString state = Property(window, "_NET_WM_STATE");
    EXPECT_EQ(state.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
                  state.contains("_NET_WM_STATE_MAXIMIZED_HORZ"),
              c.maximized)
        << c.name << ": " << state.toStdString();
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
  EXPECT_EQ(program.WaitForExit(), 217);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication qt(argc, argv);
  return RUN_ALL_TESTS();
}
