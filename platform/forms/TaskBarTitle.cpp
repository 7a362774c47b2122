/*
 * Gives a window the application title as its icon name, first through Qt and then, on X11, by
 * writing the window manager properties directly.
 */
#include "platform/forms/TaskBarTitle.h"

#include <QWidget>

#include "platform/forms/QtText.h"
#include "platform/forms/X11Connection.h"

void ApplyTaskBarTitle(QWidget* window, const std::string& title) {
  const QString text = ToQString(title);
  // The native window must exist for Qt to pass the icon name on.
  const auto id = static_cast<uint32_t>(window->winId());
  window->setWindowIconText(text);

  const X11Connection x11 = X11Connection::Application();
  // Without an X11 connection, the icon text set through Qt is all that applies.
  if (!x11.Valid()) return;
  const QByteArray utf8 = text.toUtf8();
  const uint32_t type = x11.Atom("UTF8_STRING");
  for (const char* property :
       {"_NET_WM_VISIBLE_NAME", "_NET_WM_VISIBLE_ICON_NAME", "_NET_WM_ICON_NAME"}) {
    x11.SetProperty8(id, x11.Atom(property), type, utf8);
  }
  x11.Flush();
}
