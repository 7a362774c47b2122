/*
 * Hands the class descriptions of the skin manager and the stored skin to the registry.
 */
#include "platform/skin/qt/SkinClasses.h"

#include "platform/classes/Classes.h"
#include "platform/skin/qt/SkinManager.h"
#include "platform/skin/qt/StoredSkin.h"

void RegisterSkinClasses() {
  RegisterClass(&TsSkinManager::Info());
  RegisterClass(&TsStoredSkin::Info());
}
