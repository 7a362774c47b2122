// A minimized start shows only the task-bar entry: the window must reach the window manager
// in the iconic state. Qt's own initial-state hint is lost when the window was moved after
// its native window was made (the form is placed before its first showing), so right after
// the window has been mapped the hint is set again (ICCCM initial state IconicState, read
// by a window manager when it handles the map) and the iconify request of ICCCM 4.1.4
// (WM_CHANGE_STATE to the root window) is sent for one that already has. Does nothing off
// X11.
#pragma once

class QWidget;

void IconifyAfterMapping(QWidget* window);
