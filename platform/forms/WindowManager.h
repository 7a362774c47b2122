// The display's window manager: whether one runs, what it offers, the frame it gives a window;
// and the window operations whose way depends on it. Read from the window manager's EWMH
// properties at each call (up to three round trips), since one may start or stop while the
// program runs. Off X11 no window manager runs and nothing is offered.
#pragma once

#include <QMargins>
#include <string_view>

class QWidget;

// A window manager runs: the root window's _NET_SUPPORTING_WM_CHECK names a window whose own
// _NET_SUPPORTING_WM_CHECK names itself. (A manager that died may leave the root's property
// behind; its window is gone then.)
bool WindowManagerRuns();

// A running window manager lists the atom of that name in the root's _NET_SUPPORTED.
bool WindowManagerSupports(std::string_view atomName);

// The frame the window manager draws around window, as its _NET_FRAME_EXTENTS tells; none
// while no window manager frames it (a frameless window's frame is 0 as well).
QMargins FrameExtents(const QWidget& window);

// Minimizing needs a window manager: without one a window cannot be iconified, only Qt's
// state would change. A window menu disables its Minimize where this answers false.
bool CanMinimize();
// Iconifies the top-level window (ICCCM WM_STATE Iconic) where CanMinimize(); answers false
// and leaves the window as it is otherwise.
bool Minimize(QWidget& window);

// Makes the top-level window the active window, raised and holding the keyboard focus: the
// window manager is asked where one runs; without one the focus is set directly, as nothing
// else would ever activate the window. A window not mapped yet becomes active when it is.
void Activate(QWidget& window);
