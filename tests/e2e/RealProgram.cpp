/*
 * Runs a program in a prepared environment and watches or steers its windows from outside. Windows
 * are looked up by process id and title through xdotool, and the id found, a decimal string, is
 * what the close, key and property functions take. Closing goes over the desktop's own X
 * connection as a client message, while keys and properties go through external tools. The object
 * keeps a reference to the desktop, which must therefore outlive it.
 */
#include "tests/e2e/RealProgram.h"

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QThread>

RealProgram::RealProgram(const Desktop& desktop, const char* path, const QStringList& arguments,
                         const QString& show, const QProcessEnvironment& extra)
    : desktop_(desktop) {
  // Later entries win: extra is merged last, so it can replace even the two variables set here.
  QProcessEnvironment environment = desktop.Environment();
  // Each instance has its own temporary folder, so settings written by one run do not reach the
  // next.
  environment.insert("XDG_CONFIG_HOME", config_.path());
  environment.remove("VARNOQ_SHOW");
  if (!show.isEmpty()) environment.insert("VARNOQ_SHOW", show);
  environment.insert(extra);
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(path, arguments);
  process_.waitForStarted(5000);
}

// Ends a program that is still up, for instance after a failed assertion left the test early.
RealProgram::~RealProgram() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(3000);
  }
}

QString RealProgram::WaitForWindow(const QString& name) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 10000 && process_.state() == QProcess::Running) {
    // --all makes xdotool require both the process id and the name, where its default accepts
    // either; of several ids, one a line, the first is taken.
    const QString found =
        desktop_
            .Tool("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                              QString::number(process_.processId()), "--name", name})
            .section('\n', 0, 0)
            .trimmed();
    if (!found.isEmpty()) return found;
    QThread::msleep(50);
  }
  return {};
}

// Looks once without waiting, so a false answer means something only after another sign that the
// program has got that far.
bool RealProgram::HasWindow(const QString& name) {
  return !desktop_
              .Tool("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                                QString::number(process_.processId()), "--name", name})
              .trimmed()
              .isEmpty();
}

QStringList RealProgram::MappedWindows() const {
  return desktop_
      .Tool("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                        QString::number(process_.processId()), "--name", ""})
      .split('\n', Qt::SkipEmptyParts);
}

int RealProgram::CloseAndWaitForExit(const QString& window) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    RequestClose(desktop_, window);
    // The wait is also the pause between requests; a program that ignores all five gets ten more
    // seconds in WaitForExit.
    if (process_.waitForFinished(1000)) {
      return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
  }
  return WaitForExit();
}

// Call it once per run: waitForFinished returns false for a process already seen to end, which
// would read as -1 here.
int RealProgram::WaitForExit() {
  if (!process_.waitForFinished(10000)) return -1;
  return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void RequestClose(const Desktop& desktop, const QString& window) {
  xcb_connection_t* connection = desktop.Connection();
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window.toUInt();
  event.type = desktop.Atom("WM_PROTOCOLS");
  event.data.data32[0] = desktop.Atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the X server delivers the event to the client that created the
  // window.
  xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  // xcb buffers requests, so without the flush the message could stay in this process while the
  // caller waits for an exit.
  xcb_flush(connection);
}

void Keys(const Desktop& desktop, const QString& window, const QStringList& keys) {
  // The keys below name no window and go to whichever has the focus, so the focus must be set
  // first.
  desktop.Tool("xdotool", {"windowfocus", "--sync", window});
  QThread::msleep(200);
  desktop.Tool("xdotool", QStringList{"key", "--delay", "50"} + keys);
}

QString Property(const Desktop& desktop, const QString& window, const QString& name) {
  return desktop.Tool("xprop", {"-id", window, name}).trimmed();
}
