#include "platform/forms/TaskBarTitle.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "platform/forms/QtText.h"

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

void ApplyTaskBarTitle(QWidget* window, const std::string& title) {
  const QString text = ToQString(title);
  // The native window must exist for Qt to pass the icon name on.
  const auto id = static_cast<uint32_t>(window->winId());
  window->setWindowIconText(text);

  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const QByteArray utf8 = text.toUtf8();
  const xcb_atom_t type = Atom(connection, "UTF8_STRING");
  for (const char* property :
       {"_NET_WM_VISIBLE_NAME", "_NET_WM_VISIBLE_ICON_NAME", "_NET_WM_ICON_NAME"}) {
    const xcb_atom_t atom = Atom(connection, property);
    if (atom == XCB_ATOM_NONE || type == XCB_ATOM_NONE) continue;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, type, 8,
                        static_cast<uint32_t>(utf8.size()), utf8.constData());
  }
  xcb_flush(connection);
}
