// The layer's one way to the X server: Qt's own connection (from
// QNativeInterface::QX11Application), atoms by name, and the properties of windows. Requests
// go out on Qt's connection, so they are ordered with Qt's own.
//
// Off X11 (the offscreen platform, or while no Qt application exists) there is no connection
// and every query answers none: no atom (0), no property (empty), no selection owner (0), no
// root; writes and messages do nothing. Everything runs on the GUI thread.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct xcb_connection_t;

class X11Connection {
 public:
  // No connection.
  X11Connection() = default;
  // Qt's connection, or none off X11. Cheap: call it where it is needed, keep nothing.
  static X11Connection Application();

  bool Valid() const { return connection_ != nullptr; }
  xcb_connection_t* Raw() const { return connection_; }
  // The default screen (the one DISPLAY names) and its root window.
  int ScreenNumber() const { return screen_; }
  uint32_t Root() const { return root_; }

  // The atom of name, interned once and kept for the application's life; 0 when none.
  uint32_t Atom(std::string_view name) const;
  // The window that owns selection, 0 when none does. One round trip.
  uint32_t SelectionOwner(uint32_t selection) const;

  // Where window's top-left corner lies on the root; none when the server cannot tell. One
  // round trip.
  std::optional<QPoint> RootPosition(uint32_t window) const;

  // A 32-bit property of window (the root included): its values when it exists with that
  // format and type (0 for any type), else empty. Reads at most maxValues values.
  std::vector<uint32_t> Property32(uint32_t window, uint32_t property, uint32_t type,
                                   uint32_t maxValues = 1024) const;
  // Replaces a property of window with 8-bit or 32-bit values.
  void SetProperty8(uint32_t window, uint32_t property, uint32_t type,
                    const QByteArray& values) const;
  void SetProperty32(uint32_t window, uint32_t property, uint32_t type,
                     std::span<const uint32_t> values) const;

  // Asks the window manager for something about window: a 32-bit client message of type sent
  // to the root window with the substructure masks, as ICCCM and EWMH have clients do.
  void SendToRoot(uint32_t window, uint32_t type, const std::array<uint32_t, 5>& data) const;

  // Sends what is buffered.
  void Flush() const;

 private:
  xcb_connection_t* connection_ = nullptr;
  int screen_ = 0;
  uint32_t root_ = 0;
};
