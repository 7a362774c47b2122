/*
 * Publishes a control's skin link as named properties in a class table built once, and keeps the
 * section name in upper case, so that "Edit" is stored as "EDIT".
 */
#include "platform/skinpack/SkinData.h"

#include "platform/forms/PropertyTable.h"
#include "platform/skin/AsciiText.h"

namespace {

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TsCtrlSkinData";
  info.properties = {
      StringProperty("SkinSection", &TsCtrlSkinData::SetSkinSection),
      BooleanProperty("CustomColor", &TsCtrlSkinData::SetCustomColor),
      BooleanProperty("CustomFont", &TsCtrlSkinData::SetCustomFont),
  };
  return info;
}

}  // namespace

const TClassInfo& TsCtrlSkinData::ClassInfo() const {
  static const TClassInfo info = MakeClassInfo();
  return info;
}

void TsCtrlSkinData::SetSkinSection(const std::string& section) {
  skinSection_ = ascii::Upper(section);
}
