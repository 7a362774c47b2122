// The window menu of a skinned window: the entries of the system menu of such a window on the
// original platform, in its order: Restore, Move, Size, Minimize, Maximize, a separator, then
// Close with Alt+F4. Texts are Qt's own for its sub-window menu, so they read in the user's
// language where Qt's translations are loaded. Enabled: Restore while the window is maximized;
// Move while it is not; Size never (skinned windows keep their size); Minimize where the window
// has a minimize box and a window manager can iconify; Maximize where it has a maximize box and
// is not maximized; Close always. The menu is always drawn in the skin (SkinMenus.h).
#pragma once

#include <QPoint>
#include <functional>

class QMenu;
class QWidget;

struct SkinWindowMenuActions {
  bool minimizeBox = false;
  bool maximizeBox = false;
  std::function<void()> move;
  std::function<void()> minimize;
  std::function<void()> close;
};

// Builds the menu for window as it is now; the caller shows it (QMenu::exec) and deletes it.
// A chosen entry's action runs from the event loop once the menu has closed.
QMenu* MakeSkinWindowMenu(QWidget& window, const SkinWindowMenuActions& actions);
