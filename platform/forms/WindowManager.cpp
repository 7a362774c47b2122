#include "platform/forms/WindowManager.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/forms/X11Connection.h"

namespace {

// The window manager's check window, 0 when none runs.
uint32_t CheckWindow(const X11Connection& x11) {
  const uint32_t check = x11.Atom("_NET_SUPPORTING_WM_CHECK");
  const std::vector<uint32_t> named = x11.Property32(x11.Root(), check, XCB_ATOM_WINDOW, 1);
  if (named.empty() || named[0] == XCB_WINDOW_NONE) return XCB_WINDOW_NONE;
  const std::vector<uint32_t> itself = x11.Property32(named[0], check, XCB_ATOM_WINDOW, 1);
  return !itself.empty() && itself[0] == named[0] ? named[0] : uint32_t{XCB_WINDOW_NONE};
}

}  // namespace

bool WindowManagerRuns() {
  const X11Connection x11 = X11Connection::Application();
  return x11.Valid() && CheckWindow(x11) != XCB_WINDOW_NONE;
}

bool WindowManagerSupports(std::string_view atomName) {
  const X11Connection x11 = X11Connection::Application();
  if (!x11.Valid() || CheckWindow(x11) == XCB_WINDOW_NONE) return false;
  const uint32_t wanted = x11.Atom(atomName);
  if (wanted == XCB_ATOM_NONE) return false;
  const std::vector<uint32_t> supported =
      x11.Property32(x11.Root(), x11.Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
  return std::find(supported.begin(), supported.end(), wanted) != supported.end();
}

QMargins FrameExtents(const QWidget& window) {
  const X11Connection x11 = X11Connection::Application();
  const auto id = static_cast<uint32_t>(window.internalWinId());
  if (!x11.Valid() || id == XCB_WINDOW_NONE) return {};
  // Left, right, top, bottom.
  const std::vector<uint32_t> extents =
      x11.Property32(id, x11.Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
  if (extents.size() != 4) return {};
  return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                  static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

bool CanMinimize() { return WindowManagerRuns(); }

bool Minimize(QWidget& window) {
  if (!CanMinimize()) return false;
  window.showMinimized();
  return true;
}

void Activate(QWidget& window) {
  // With its native window in place the activation waits for the mapping where it must: Qt asks
  // the window manager (_NET_ACTIVE_WINDOW) where one offers it and sets the focus itself
  // otherwise.
  window.winId();
  window.raise();
  window.activateWindow();
}

void SyncPosition(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (handle == nullptr || !window.isVisible()) return;
  const X11Connection x11 = X11Connection::Application();
  const std::optional<QPoint> actual = x11.RootPosition(static_cast<uint32_t>(window.winId()));
  if (!actual || handle->position() == *actual) return;
  // Asking for the place the window already has: the window manager confirms it, and Qt
  // records it.
  handle->setPosition(*actual);
}

void MakeTransparentForInput(QWidget& window) {
  const X11Connection x11 = X11Connection::Application();
  if (!x11.Valid() || window.windowHandle() == nullptr) return;
  xcb_connection_t* connection = x11.Raw();
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (xfixes == nullptr || !xfixes->present) return;
  std::free(xcb_xfixes_query_version_reply(
      connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, 0), nullptr));
  const xcb_xfixes_region_t none = xcb_generate_id(connection);
  xcb_xfixes_create_region(connection, none, 0, nullptr);
  // The platform window's own id: a translucent window's native window is made anew for its
  // visual, and the widget's winId can still name the first one.
  xcb_xfixes_set_window_shape_region(connection,
                                     static_cast<uint32_t>(window.windowHandle()->winId()),
                                     XCB_SHAPE_SK_INPUT, 0, 0, none);
  xcb_xfixes_destroy_region(connection, none);
  x11.Flush();
}
