/*
 * Borrows Qt's own xcb connection and wraps its requests, while one process-wide cache holds the
 * screen, root window and atoms learnt for it. Application() fills an object from that cache, and
 * Atom() goes back to it for names. The queries send a request, block for its reply, copy the
 * answer out and free the reply; a missing reply becomes the empty answer. Property writes and
 * SendToRoot only queue a request, so a caller that needs it sent promptly calls Flush()
 * afterwards.
 */
#include "platform/forms/X11Connection.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QPointer>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// What is learnt about Qt's connection once: its default screen, root and atoms. Kept while
// the same application lives; a later application may connect anew, even to a reset server.
struct Known {
  // QPointer turns null when the application is destroyed, so a later application allocated at the
  // same address is not taken for the old one.
  QPointer<QGuiApplication> application;
  xcb_connection_t* connection = nullptr;
  int screen = 0;
  uint32_t root = 0;
  // The transparent comparison lets find() take a string_view without building a std::string for
  // each lookup.
  std::map<std::string, uint32_t, std::less<>> atoms;
};

Known& State() {
  static Known known;
  return known;
}

// Answers from the cache while both application and connection match; any difference drops all of
// it, atoms included, because atom numbers hold only for the server that gave them out.
Known* KnownFor(xcb_connection_t* connection) {
  Known& known = State();
  if (known.application == qGuiApp && known.connection == connection) return &known;
  known = Known{};
  known.application = qGuiApp;
  known.connection = connection;
  // Qt connects to the display DISPLAY names; its screen number picks the root.
  char* host = nullptr;
  int display = 0;
  int screen = 0;
  // Returns 0 when the display name cannot be parsed; host then stays null, which free() accepts.
  if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) screen = 0;
  std::free(host);
  xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // rem counts the current root too, so the loop cannot step past the last one: with two roots,
  // screen 1 advances once and rem falls to 1.
  for (int i = 0; i < screen && roots.rem > 1; ++i) xcb_screen_next(&roots);
  if (roots.rem > 0) {
    known.screen = screen;
    known.root = roots.data->root;
  }
  return &known;
}

}  // namespace

X11Connection X11Connection::Application() {
  X11Connection result;
  if (qGuiApp == nullptr) return result;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // The native interface is null when Qt runs on another platform than X11.
  if (x11 == nullptr || x11->connection() == nullptr) return result;
  const Known* known = KnownFor(x11->connection());
  result.connection_ = x11->connection();
  result.screen_ = known->screen;
  result.root_ = known->root;
  return result;
}

// A cached name costs no round trip. The 0 passed as only_if_exists makes the server create an
// unknown atom, so a non-zero result does not show that anyone else uses the name.
uint32_t X11Connection::Atom(std::string_view name) const {
  if (connection_ == nullptr || name.empty()) return XCB_ATOM_NONE;
  Known* known = KnownFor(connection_);
  if (const auto found = known->atoms.find(name); found != known->atoms.end()) {
    return found->second;
  }
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.data()),
      nullptr);
  // A failure is not cached, so the next call asks the server again.
  if (reply == nullptr) return XCB_ATOM_NONE;
  const uint32_t atom = reply->atom;
  std::free(reply);
  known->atoms.emplace(std::string(name), atom);
  return atom;
}

uint32_t X11Connection::SelectionOwner(uint32_t selection) const {
  if (connection_ == nullptr || selection == XCB_ATOM_NONE) return XCB_WINDOW_NONE;
  xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
      connection_, xcb_get_selection_owner(connection_, selection), nullptr);
  if (reply == nullptr) return XCB_WINDOW_NONE;
  const uint32_t owner = reply->owner;
  std::free(reply);
  return owner;
}

// Translates the window's own (0, 0) into root coordinates, which gives the right place however
// many frames the window is nested in.
std::optional<QPoint> X11Connection::RootPosition(uint32_t window) const {
  if (connection_ == nullptr || window == XCB_WINDOW_NONE) return std::nullopt;
  xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
  if (reply == nullptr) return std::nullopt;
  const QPoint position(reply->dst_x, reply->dst_y);
  std::free(reply);
  return position;
}

std::vector<uint32_t> X11Connection::Property32(uint32_t window, uint32_t property, uint32_t type,
                                                uint32_t maxValues) const {
  std::vector<uint32_t> values;
  if (connection_ == nullptr || window == XCB_WINDOW_NONE || property == XCB_ATOM_NONE) {
    return values;
  }
  // An error (a window that is gone) comes back as no reply.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, property,
                       type == XCB_ATOM_NONE ? uint32_t{XCB_GET_PROPERTY_TYPE_ANY} : type, 0,
                       maxValues),
      nullptr);
  if (reply == nullptr) return values;
  // For a property of another type the server answers with the actual type and no data, and for an
  // absent one with type none; both leave values empty.
  if (reply->format == 32 && reply->type != XCB_ATOM_NONE &&
      (type == XCB_ATOM_NONE || reply->type == type)) {
    // The length is in bytes and xcb packs 32-bit items without padding, so 12 bytes are 3 values.
    const int count = xcb_get_property_value_length(reply) / 4;
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + count);
  }
  std::free(reply);
  return values;
}

// Replaces the whole value; empty values leave a property of length zero rather than deleting it.
// No reply is awaited, so the caller does not learn of a failure.
void X11Connection::SetProperty8(uint32_t window, uint32_t property, uint32_t type,
                                 const QByteArray& values) const {
  if (connection_ == nullptr || property == XCB_ATOM_NONE || type == XCB_ATOM_NONE) return;
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                      static_cast<uint32_t>(values.size()), values.constData());
}

void X11Connection::SetProperty32(uint32_t window, uint32_t property, uint32_t type,
                                  std::span<const uint32_t> values) const {
  if (connection_ == nullptr || property == XCB_ATOM_NONE || type == XCB_ATOM_NONE) return;
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                      static_cast<uint32_t>(values.size()), values.data());
}

void X11Connection::SendToRoot(uint32_t window, uint32_t type,
                               const std::array<uint32_t, 5>& data) const {
  if (connection_ == nullptr || type == XCB_ATOM_NONE) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = type;
  // The event's data32 and the array are both five 32-bit values, 20 bytes in all.
  std::memcpy(event.data.data32, data.data(), sizeof event.data.data32);
  xcb_send_event(connection_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
}

void X11Connection::Flush() const {
  if (connection_ != nullptr) xcb_flush(connection_);
}
