#include "platform/skinpack/SkinWindowMenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include "platform/forms/WindowManager.h"
#include "platform/skinpack/SkinMenus.h"

namespace {

QString Text(const char* source) { return QCoreApplication::translate("QMdiSubWindow", source); }

// The entry's action runs once the menu has closed, so that a keyboard move starts with the
// window active again; it is dropped if the window goes first.
QAction* Add(QMenu& menu, QWidget& window, const QString& text, std::function<void()> action) {
  QAction* entry = menu.addAction(text);
  if (action) {
    QObject::connect(entry, &QAction::triggered, &window, std::move(action), Qt::QueuedConnection);
  }
  return entry;
}

}  // namespace

QMenu* MakeSkinWindowMenu(QWidget& window, const SkinWindowMenuActions& actions) {
  auto* menu = new QMenu(&window);
  SkinMenus::SetAlwaysSkinned(*menu);
  const bool maximized = window.isMaximized();

  Add(*menu, window, Text("&Restore"), [&window] { window.showNormal(); })->setEnabled(maximized);
  Add(*menu, window, Text("&Move"), actions.move)->setEnabled(!maximized && actions.move);
  Add(*menu, window, Text("&Size"), nullptr)->setEnabled(false);
  Add(*menu, window, Text("Mi&nimize"), actions.minimize)
      ->setEnabled(actions.minimizeBox && actions.minimize && CanMinimize());
  Add(*menu, window, Text("Ma&ximize"), [&window] {
    window.showMaximized();
  })->setEnabled(actions.maximizeBox && !maximized);
  menu->addSeparator();
  QAction* close = Add(*menu, window, Text("&Close"), actions.close);
  close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  // The shortcut is shown in the menu; the window's own shortcut does the closing.
  close->setShortcutContext(Qt::WidgetShortcut);
  menu->setDefaultAction(close);
  return menu;
}
