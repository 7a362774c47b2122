// SkinMenus: the skinning of pop-up menus while the default manager's skin is in use (SkinDrawing
// makes it). Every QMenu of the application (the path box's edit menu among them) is given the
// section MAINMENU as it opens, when the manager's SkinnedPopups is on and no compositing
// manager runs (Compositor()); while one runs, the menu opening keeps the standard look. The
// window menu of a skinned frame is always skinned. The style draws the sections (SkinStyle.h).
#pragma once

#include <QObject>

class QMenu;

class SkinMenus : public QObject {
 public:
  SkinMenus();
  ~SkinMenus() override;

  // Marks menu as a window menu, skinned whatever runs.
  static void SetAlwaysSkinned(QMenu& menu);
  // Gives menu its look for now, as when it opens.
  static void Decide(QMenu& menu);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
