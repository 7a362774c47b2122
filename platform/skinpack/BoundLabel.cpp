/*
 * Describes the caption label's settings to the property reader, so that stored names reach the
 * setters. The table is built on the first ClassInfo() call and shared by all instances.
 */
#include "platform/skinpack/BoundLabel.h"

#include "platform/forms/PropertyTable.h"

namespace {

// Layout is stored by identifier, so a new enumerator needs a row here before a stored layout can
// name it.
constexpr TIdentValue<TsCaptionLayout> kLayouts[] = {
    {"sclLeft", TsCaptionLayout::sclLeft},
    {"sclTopLeft", TsCaptionLayout::sclTopLeft},
    {"sclTopCenter", TsCaptionLayout::sclTopCenter},
    {"sclTopRight", TsCaptionLayout::sclTopRight},
    {"sclLeftTop", TsCaptionLayout::sclLeftTop},
    {"sclBottomLeft", TsCaptionLayout::sclBottomLeft},
    {"sclBottomCenter", TsCaptionLayout::sclBottomCenter},
    {"sclBottomRight", TsCaptionLayout::sclBottomRight},
};

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TsBoundLabel";
  info.properties = {
      BooleanProperty("Active", &TsBoundLabel::SetActive),
      IntegerProperty("Indent", &TsBoundLabel::SetIndent),
      ObjectProperty("Font", &TsBoundLabel::Font),
      EnumProperty("Layout", &TsBoundLabel::SetLayout, kLayouts),
      IntegerProperty("MaxWidth", &TsBoundLabel::SetMaxWidth),
      BooleanProperty("UseSkinColor", &TsBoundLabel::SetUseSkinColor),
  };
  return info;
}

}  // namespace

const TClassInfo& TsBoundLabel::ClassInfo() const {
  static const TClassInfo info = MakeClassInfo();
  return info;
}
