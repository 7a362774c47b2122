/*
 * Describes the stored font to the form reader as a table of property names, each with a function
 * that reads one value into its field. A property the layout leaves out keeps the field's initial
 * value.
 */
#include "platform/skin/qt/MenuFont.h"

#include "platform/classes/Reader.h"
#include "platform/skin/qt/StoredValues.h"

const TClassInfo& TsMenuFont::Info() {
  static const TClassInfo info = [] {
    // The cast is unchecked, so the instance handed in must be a TsMenuFont.
    auto self = [](TPersistent& instance) -> TsMenuFont& {
      return static_cast<TsMenuFont&>(instance);
    };
    TClassInfo c;
    c.className = "TsMenuFont";
    c.properties = {
        {"Charset",
         [self](TPersistent& i, TReader& r) { self(i).charset_ = storedvalue::ReadCharset(r); },
         {}},
        {"Color",
         [self](TPersistent& i, TReader& r) { self(i).color_ = storedvalue::ReadColor(r); },
         {}},
        {"Height", [self](TPersistent& i, TReader& r) { self(i).height_ = r.ReadInteger(); }, {}},
        {"Name", [self](TPersistent& i, TReader& r) { self(i).name_ = r.ReadString(); }, {}},
        {"Style",
         [self](TPersistent& i, TReader& r) { self(i).style_ = storedvalue::ReadFontStyles(r); },
         {}},
    };
    return c;
  }();
  return info;
}
