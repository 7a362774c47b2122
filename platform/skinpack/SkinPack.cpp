/*
 * Enters the pack among the platform's units from a static initialiser, with StartSkinPack as the
 * routine to run at start. That routine registers the classes before it looks at the command line.
 */
#include "platform/skinpack/SkinPack.h"

#include <mutex>
#include <string>

#include "platform/classes/Classes.h"
#include "platform/forms/Application.h"
#include "platform/forms/Runtime.h"
#include "platform/skinpack/Button.h"
#include "platform/skinpack/Edit.h"
#include "platform/skinpack/Label.h"
#include "platform/skinpack/SkinManager.h"
#include "platform/skinpack/StatusBar.h"
#include "platform/skinpack/StoredSkin.h"

namespace {

bool HasArgument(const char* wanted) {
  for (int i = 1; i <= ParamCount(); ++i) {
    std::string argument = ParamStr(i);
    // Folds A to Z alone, so wanted must be given in lower case; the whole argument has to match.
    for (char& c : argument) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (argument == wanted) return true;
  }
  return false;
}

void StartSkinPack() {
  RegisterSkinPackClasses();
  if (HasArgument("/acver")) {
    Application->MessageBox("Skin component pack v6.48", Application->Title(), MB_OK);
  }
}

// The variable exists for the call that initialises it and is not read.
[[maybe_unused]] const bool kUnitRegistered = RegisterPlatformUnit({"sSkin", StartSkinPack, {}});

}  // namespace

void RegisterSkinPackClasses() {
  static std::once_flag once;
  // Later calls do nothing, and a call from another thread waits until the first has finished.
  std::call_once(once, [] {
    RegisterClass(&TsLabel::StaticClassInfo());
    RegisterClass(&TsEdit::StaticClassInfo());
    RegisterClass(&TsButton::StaticClassInfo());
    RegisterClass(&TsStatusBar::StaticClassInfo());
    RegisterClass(&TsSkinManager::StaticClassInfo());
    RegisterClass(&TsStoredSkin::StaticClassInfo());
  });
}
