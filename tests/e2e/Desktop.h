// A virtual X server of the test's own (Xvfb picks a free display, so parallel runs never
// race for one) in one of three set-ups: no window manager; openbox; openbox with a
// compositing manager (xcompmgr). When the constructor returns the set-up is ready: the window
// manager has announced itself (_NET_SUPPORTING_WM_CHECK on the root window) and the
// compositing manager owns _NET_WM_CM_S0. Ok() is false, with the reason, when a tool is
// missing or does not come up; the tests then skip.
#pragma once

#include <xcb/xcb.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class Desktop {
 public:
  enum class Setup { kNoWindowManager, kOpenbox, kComposited };

  explicit Desktop(Setup setup);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  bool Ok() const { return reason_.isEmpty(); }
  const QString& Reason() const { return reason_; }
  // The display's name, ":N".
  const QString& Name() const { return name_; }
  // The environment of a program on the display.
  QProcessEnvironment Environment() const;

  // Starts or stops the compositing manager; true once the selection shows it.
  bool StartCompositor();
  bool StopCompositor();

  // Runs a tool on the display and gives its standard output.
  QString Tool(const QString& program, const QStringList& arguments) const;

  // The desktop's own connection, for requests no tool makes.
  xcb_connection_t* Connection() const { return connection_; }
  xcb_atom_t Atom(const char* name) const;

  // Polls condition every 20 ms until it holds or timeoutMs has passed.
  static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

 private:
  bool StartServer();
  bool SelectionOwned(const char* selection) const;
  bool RootHas(const char* property) const;
  std::unique_ptr<QProcess> Start(const QString& program, const QStringList& arguments) const;

  QTemporaryDir config_;
  std::unique_ptr<QProcess> server_;
  std::unique_ptr<QProcess> windowManager_;
  std::unique_ptr<QProcess> compositor_;
  xcb_connection_t* connection_ = nullptr;
  QString name_;
  QString reason_;
};
