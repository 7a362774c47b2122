// The real program as a child process on a test's virtual display, and the tools that look at
// its windows (xdotool, xprop).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/e2e/Desktop.h"

class RealProgram {
 public:
  // show: the launcher's VARNOQ_SHOW, none when empty; extra: more environment.
  RealProgram(const Desktop& desktop, const char* path, const QStringList& arguments,
              const QString& show = {}, const QProcessEnvironment& extra = {});
  ~RealProgram();

  // The first visible window of the program whose name matches, waiting up to ten seconds;
  // "" if none.
  QString WaitForWindow(const QString& name);
  bool HasWindow(const QString& name);
  // The program's mapped windows (its main window, boxes, menus, glows).
  QStringList MappedWindows() const;
  // Exit code after the window manager's close requests (the close box), sent until the
  // program ends: under a bare X server Qt now and then drops the first request that reaches
  // a freshly mapped window.
  int CloseAndWaitForExit(const QString& window);
  // Exit code, or -1 when the program did not end normally within ten seconds.
  int WaitForExit();
  bool Running() const { return process_.state() == QProcess::Running; }
  qint64 ProcessId() const { return process_.processId(); }

 private:
  const Desktop& desktop_;
  QTemporaryDir config_;
  QProcess process_;
};

// What the close box does: the window manager's delete request to the window.
void RequestClose(const Desktop& desktop, const QString& window);
// Focuses the window and types the keys (xdotool's names).
void Keys(const Desktop& desktop, const QString& window, const QStringList& keys);
// xprop's line for the window's property.
QString Property(const Desktop& desktop, const QString& window, const QString& name);
