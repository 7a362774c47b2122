/*
 * Reads the menu settings by name straight into the private fields, without setters; a setting
 * that is not stored keeps the default from its declaration.
 */
#include "platform/skinpack/MenuSupport.h"

#include "platform/forms/PropertyTable.h"

const TClassInfo& TsMenuSupport::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.className = "TsMenuSupport";
    c.properties = {
        StringProperty("IcoLineSkin", &TsMenuSupport::icoLineSkin_),
        ObjectProperty("ExtraLineFont", &TsMenuSupport::extraLineFont_),
        BooleanProperty("UseExtraLine", &TsMenuSupport::useExtraLine_),
        IntegerProperty("ExtraLineWidth", &TsMenuSupport::extraLineWidth_),
    };
    return c;
  }();
  return info;
}
