/*
 * Describes the menu settings to the form reader. Plain values have a function that reads them
 * into a field; ExtraLineFont instead returns the address of the nested font, whose own table then
 * takes the stored values, so the font is filled in place.
 */
#include "platform/skin/qt/MenuSupport.h"

#include "platform/classes/Reader.h"

const TClassInfo& TsMenuSupport::Info() {
  static const TClassInfo info = [] {
    auto self = [](TPersistent& instance) -> TsMenuSupport& {
      return static_cast<TsMenuSupport&>(instance);
    };
    TClassInfo c;
    c.className = "TsMenuSupport";
    c.properties = {
        {"IcoLineSkin",
         [self](TPersistent& i, TReader& r) { self(i).icoLineSkin_ = r.ReadString(); },
         {}},
        {"ExtraLineFont",
         {},
         [self](TPersistent& i) -> TPersistent* { return &self(i).extraLineFont_; }},
        {"UseExtraLine",
         [self](TPersistent& i, TReader& r) { self(i).useExtraLine_ = r.ReadBoolean(); },
         {}},
        {"ExtraLineWidth",
         [self](TPersistent& i, TReader& r) { self(i).extraLineWidth_ = r.ReadInteger(); },
         {}},
    };
    return c;
  }();
  return info;
}
