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

// Qt's record of where a top-level window lies can go wrong once a reparenting window manager
// has mapped it (seen with openbox and a frameless window: the record becomes the corner of the
// frame the window was put in, 0, 0, while the window stays where it was placed), and its
// mapToGlobal then answers from the root's corner. This asks the X
// server where the window is and, where Qt's record differs, puts it right (the window does not
// move). Off X11, or for a window not shown, it does nothing. One or two round trips.
void SyncPosition(QWidget& window);

// Lets every pointer event pass through the shown top-level window to what lies below it (an
// empty input region on X11), as a glow laid over a control must. Qt's
// WindowTransparentForInput, which such a window is made with, was not seen to take effect for
// a tool-tip window on X11; this asks the server directly. Elsewhere it does nothing more.
void MakeTransparentForInput(QWidget& window);
