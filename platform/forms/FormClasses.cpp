#include "platform/forms/FormClasses.h"

#include <mutex>

#include "platform/forms/Button.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/StatusBar.h"
#include "platform/skin/qt/SkinClasses.h"

void RegisterFormClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterClass(&TsLabel::StaticClassInfo());
    RegisterClass(&TsEdit::StaticClassInfo());
    RegisterClass(&TsButton::StaticClassInfo());
    RegisterClass(&TsStatusBar::StaticClassInfo());
    RegisterDialogClasses();
    RegisterSkinClasses();
  });
}
