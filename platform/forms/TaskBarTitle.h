// Makes the desktop's task bar show the application title for a top-level window rather than
// its caption, as far as the desktop allows. On X11: the window's icon name
// (_NET_WM_ICON_NAME) and its visible name (_NET_WM_VISIBLE_NAME, _NET_WM_VISIBLE_ICON_NAME,
// read first by most task lists) are the title; a window manager that sets the visible name
// itself wins. The WM_CLASS class name is the title as well (the runtime sets the Qt
// application name). Elsewhere only the icon name is set.
#pragma once

#include <string>

class QWidget;

void ApplyTaskBarTitle(QWidget* window, const std::string& title);
