#include "platform/forms/IconicStart.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// ICCCM WM_HINTS: nine 32-bit fields, the flags first and the initial state third.
constexpr int kHintFields = 9;
constexpr uint32_t kStateHint = 2;
constexpr uint32_t kIconicState = 3;

void SetIconicHint(QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  uint32_t hints[kHintFields] = {};
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintFields);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
    const int fields = std::min(xcb_get_property_value_length(reply) / 4, kHintFields);
    if (fields > 0) std::memcpy(hints, xcb_get_property_value(reply), fields * 4u);
    std::free(reply);
  }
  hints[0] |= kStateHint;
  hints[2] = kIconicState;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                      32, kHintFields, hints);
  xcb_flush(connection);
}

}  // namespace

void IconifyAfterMapping(QWidget* window) {
  if (window == nullptr || qGuiApp == nullptr) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  SetIconicHint(window);

  xcb_connection_t* connection = x11->connection();
  const char name[] = "WM_CHANGE_STATE";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
  if (atom == nullptr) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(window->winId());
  event.type = atom->atom;
  event.data.data32[0] = kIconicState;
  std::free(atom);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}
