/*
 * Brings up a private X display for a test and answers questions about it. Construction goes in
 * layers: the virtual server and a connection to it, then the window manager, then the compositor,
 * each awaited by polling the X server for a visible effect rather than by trusting that a process
 * has started. A failed layer leaves its reason behind, and the destructor takes down whatever was
 * started, in reverse. Programs run on the display share one environment, which names the display
 * and a temporary configuration folder.
 */
#include "tests/e2e/Desktop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <cstring>

namespace {

// Asks politely first and kills after three seconds, so a stuck process delays the caller by about
// six seconds at most. The pointer ends up null, which makes a second call do nothing and lets
// StartCompositor launch a new process.
void Stop(std::unique_ptr<QProcess>& process) {
  if (!process) return;
  process->terminate();
  if (!process->waitForFinished(3000)) {
    process->kill();
    process->waitForFinished(3000);
  }
  process.reset();
}

}  // namespace

Desktop::Desktop(Setup setup) {
  QStringList tools = {"Xvfb", "xdotool", "xprop"};
  if (setup != Setup::kNoWindowManager) tools << "openbox";
  if (setup == Setup::kComposited) tools << "xcompmgr";
  for (const QString& tool : tools) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      reason_ = QString("%1 is not installed (scripts/setup.sh installs it)").arg(tool);
      return;
    }
  }
  // No reason is set here because StartServer has stored one on each path that returns false.
  if (!StartServer()) return;
  if (setup != Setup::kNoWindowManager) {
    windowManager_ = Start("openbox", {"--sm-disable"});
    if (!WaitFor([this] { return RootHas("_NET_SUPPORTING_WM_CHECK"); })) {
      reason_ = "openbox did not come up";
      return;
    }
  }
  if (setup == Setup::kComposited && !StartCompositor()) reason_ = "xcompmgr did not come up";
}

Desktop::~Desktop() {
  Stop(compositor_);
  Stop(windowManager_);
  // A connection that xcb_connect reports as failed must still be released this way; the pointer
  // is null only if no connect was tried.
  if (connection_ != nullptr) xcb_disconnect(connection_);
  Stop(server_);
}

bool Desktop::StartServer() {
  // A display number of our own: a random one, tried again when another server holds it.
  // Xvfb's lock file names the process that owns the display, so a display that some other
  // server took a moment before ours is never mistaken for ours.
  QRandomGenerator random(static_cast<quint32>(QCoreApplication::applicationPid()) ^
                          static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Gives 200 to 30199, since bounded(30000) yields 0 to 29999.
    const int number = 200 + random.bounded(30000);
    server_ = std::make_unique<QProcess>();
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_->setStandardErrorFile(QProcess::nullDevice());
    server_->start(
        "Xvfb", {QString(":%1").arg(number), "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
    // If the program itself cannot be launched, another display number would not help, so the loop
    // ends instead of trying again.
    if (!server_->waitForStarted(5000)) break;
    const QString lock = QString("/tmp/.X%1-lock").arg(number);
    const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
    const bool ours = WaitFor(
                          [&] {
                            // True here only ends the wait; the state is tested again afterwards
                            // to tell a stopped server from a ready one.
                            if (server_->state() != QProcess::Running) return true;
                            QFile file(lock);
                            // The lock file pads the process id with blanks, hence the trim. Text
                            // that is no number converts to 0, which matches no running server.
                            return file.open(QIODevice::ReadOnly) &&
                                   file.readAll().trimmed().toLongLong() == server_->processId() &&
                                   QFile::exists(socket);
                          },
                          10000) &&
                      server_->state() == QProcess::Running;
    if (!ours) {
      Stop(server_);
      continue;
    }
    name_ = QString(":%1").arg(number);
    connection_ = xcb_connect(name_.toLatin1().constData(), nullptr);
    // xcb_connect does not return null on failure, so the error state has to be asked for.
    if (xcb_connection_has_error(connection_) != 0) {
      reason_ = "the virtual X server refuses connections";
      return false;
    }
    return true;
  }
  reason_ = "no virtual X server could be started";
  return false;
}

// Meaningful only once StartServer has set the display name. The other two entries make Qt
// programs use X11 whatever the session prefers, and keep the user's own settings out of the
// tests.
QProcessEnvironment Desktop::Environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", name_);
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("XDG_CONFIG_HOME", config_.path());
  return environment;
}

// The caller owns the process and gets it even if the launch failed, so success has to be judged
// by what appears on the display.
std::unique_ptr<QProcess> Desktop::Start(const QString& program,
                                         const QStringList& arguments) const {
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(Environment());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start(program, arguments);
  process->waitForStarted(5000);
  return process;
}

bool Desktop::StartCompositor() {
  if (!compositor_) compositor_ = Start("xcompmgr", {});
  return WaitFor([this] { return SelectionOwned("_NET_WM_CM_S0"); });
}

// The X server drops the selection only after the owner's window is gone, which can be later than
// the end of the wait for the process.
bool Desktop::StopCompositor() {
  Stop(compositor_);
  return WaitFor([this] { return !SelectionOwned("_NET_WM_CM_S0"); });
}

// Blocks for up to ten seconds and ignores the exit status; a tool that cannot start yields an
// empty string.
QString Desktop::Tool(const QString& program, const QStringList& arguments) const {
  QProcess process;
  process.setProcessEnvironment(Environment());
  process.start(program, arguments);
  process.waitForFinished(10000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

xcb_atom_t Desktop::Atom(const char* name) const {
  // The 0 means the atom is created if absent, so a name can be asked about before any program has
  // used it. The reply is malloc'ed by xcb and freed here.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(strlen(name)), name),
      nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

bool Desktop::SelectionOwned(const char* selection) const {
  xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
      connection_, xcb_get_selection_owner(connection_, Atom(selection)), nullptr);
  const bool owned = reply != nullptr && reply->owner != XCB_WINDOW_NONE;
  std::free(reply);
  return owned;
}

bool Desktop::RootHas(const char* property) const {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  // One 32-bit unit of the value is enough, as only the type is looked at: it is None when the
  // property does not exist.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, root, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
      nullptr);
  const bool has = reply != nullptr && reply->type != XCB_ATOM_NONE;
  std::free(reply);
  return has;
}

bool Desktop::WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  // The condition is tested before the clock, so it gets a last chance after the final sleep: with
  // 5000 ms, a check at 4990 sleeps, tests again at about 5010 and only then gives up.
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    QThread::msleep(20);
  }
  return true;
}
