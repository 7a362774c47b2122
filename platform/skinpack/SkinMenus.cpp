/*
 * Filters the application's events so that a QMenu gets its section on its Show event, just before
 * it handles that event. The answer is worked out afresh at each opening, so a change of skin
 * counts from the next one.
 */
#include "platform/skinpack/SkinMenus.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

#include "platform/forms/CompositorWatch.h"
#include "platform/skinpack/SkinManager.h"
#include "platform/skinpack/SkinStyle.h"

namespace {

constexpr const char* kAlwaysProperty = "varnoqAlwaysSkinned";

}  // namespace

SkinMenus::SkinMenus() {
  // An instance made before the application object exists filters nothing.
  if (QCoreApplication::instance() != nullptr) qApp->installEventFilter(this);
}

SkinMenus::~SkinMenus() = default;

void SkinMenus::SetAlwaysSkinned(QMenu& menu) { menu.setProperty(kAlwaysProperty, true); }

void SkinMenus::Decide(QMenu& menu) {
  const TsSkinManager* manager = TsSkinManager::DefaultManager();
  const bool skinned = manager != nullptr && manager->SkinActive() &&
                       (menu.property(kAlwaysProperty).toBool() ||
                        (manager->SkinnedPopups() && !Compositor().Running()));
  SetSkinSection(menu, skinned ? "MAINMENU" : "");
}

bool SkinMenus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) Decide(*menu);
  }
  // The event must still reach the menu, so it is never swallowed.
  return false;
}
