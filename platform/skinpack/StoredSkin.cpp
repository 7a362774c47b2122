/*
 * Ties the stored property names of a skin item to its fields, through one table built on first
 * use and shared by all items.
 */
#include "platform/skinpack/StoredSkin.h"

#include "platform/forms/PropertyTable.h"

const TClassInfo& TsStoredSkin::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.className = "TsStoredSkin";
    // The entries point at the fields themselves, not at setters, so a property without an entry
    // here is not readable by name. The private fields are reachable because the lambda sits
    // inside a member function.
    c.properties = {
        StringProperty("Name", &TsStoredSkin::name_),
        EmptyCollectionProperty("GeneralData"),
        EmptyCollectionProperty("Images"),
        EmptyCollectionProperty("Patterns"),
        ColorProperty("Shadow1Color", &TsStoredSkin::shadow1Color_),
        IntegerProperty("Shadow1Offset", &TsStoredSkin::shadow1Offset_),
        IntegerProperty("Shadow1Transparency", &TsStoredSkin::shadow1Transparency_),
        IntegerProperty("Shadow1Blur", &TsStoredSkin::shadow1Blur_),
        ColorProperty("BorderColor", &TsStoredSkin::borderColor_),
        FloatProperty("Version", &TsStoredSkin::version_),
        StringProperty("Author", &TsStoredSkin::author_),
        StringProperty("Description", &TsStoredSkin::description_),
        BinaryProperty("Data", &TsStoredSkin::data_),
    };
    return c;
  }();
  return info;
}
