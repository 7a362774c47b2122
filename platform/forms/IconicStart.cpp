/*
 * Asks the window manager to iconify a mapped window, first through its hint property and then by
 * a message to the root window.
 */
#include "platform/forms/IconicStart.h"

#include <xcb/xcb.h>

#include <QWidget>
#include <cstdint>
#include <vector>

#include "platform/forms/X11Connection.h"

namespace {

// ICCCM WM_HINTS: nine 32-bit fields, the flags first and the initial state third.
constexpr size_t kHintFields = 9;
constexpr uint32_t kStateHint = 2;
constexpr uint32_t kIconicState = 3;

}  // namespace

void IconifyAfterMapping(QWidget* window) {
  if (window == nullptr) return;
  const X11Connection x11 = X11Connection::Application();
  if (!x11.Valid()) return;
  const auto id = static_cast<uint32_t>(window->winId());

  std::vector<uint32_t> hints =
      x11.Property32(id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, kHintFields);
  // A shorter result is padded with zeros, so indexes 0 and 2 exist; the other fields read go back
  // unchanged.
  hints.resize(kHintFields);
  hints[0] |= kStateHint;
  hints[2] = kIconicState;
  x11.SetProperty32(id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);

  x11.SendToRoot(id, x11.Atom("WM_CHANGE_STATE"), {kIconicState, 0, 0, 0, 0});
  x11.Flush();
}
