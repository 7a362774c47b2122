/*
 * Fills a stored skin object from a component stream by property name. Info() builds a table on
 * its first call, pairing property names with functions that take one value from the reader and
 * put it into a private field. Collections are the exception: they are read for their form only
 * and leave nothing in the object.
 */
#include "platform/skin/qt/StoredSkin.h"

#include "platform/classes/Reader.h"
#include "platform/skin/qt/StoredValues.h"
#include "platform/system/Exceptions.h"

namespace {

// The cast is unchecked, so the table may be applied to TsStoredSkin instances only.
TsStoredSkin& Self(TPersistent& instance) { return static_cast<TsStoredSkin&>(instance); }

// Reads a collection that this layer only knows empty.
void ReadEmptyCollection(TPersistent&, TReader& reader) {
  // The callback is asked for an object to hold an item; throwing there makes a stored item fail
  // the read with EReadError instead of being lost silently.
  reader.ReadCollection([]() -> TPersistent* { throw EReadError("Invalid property value"); });
}

}  // namespace

const TClassInfo& TsStoredSkin::Info() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.className = "TsStoredSkin";
    // The member pointer is captured by value, so the returned reader stays valid after this
    // helper has gone out of scope.
    auto integer = [](int32_t TsStoredSkin::*member) {
      return [member](TPersistent& i, TReader& r) { Self(i).*member = r.ReadInteger(); };
    };
    auto text = [](std::string TsStoredSkin::*member) {
      return [member](TPersistent& i, TReader& r) { Self(i).*member = r.ReadString(); };
    };
    c.properties = {
        {"Name", text(&TsStoredSkin::name_), {}},
        {"GeneralData", ReadEmptyCollection, {}},
        {"Images", ReadEmptyCollection, {}},
        {"Patterns", ReadEmptyCollection, {}},
        {"Shadow1Color",
         [](TPersistent& i, TReader& r) { Self(i).shadow1Color_ = storedvalue::ReadColor(r); },
         {}},
        {"Shadow1Offset", integer(&TsStoredSkin::shadow1Offset_), {}},
        {"Shadow1Transparency", integer(&TsStoredSkin::shadow1Transparency_), {}},
        {"Shadow1Blur", integer(&TsStoredSkin::shadow1Blur_), {}},
        {"BorderColor",
         [](TPersistent& i, TReader& r) { Self(i).borderColor_ = storedvalue::ReadColor(r); },
         {}},
        {"Version", [](TPersistent& i, TReader& r) { Self(i).version_ = r.ReadFloat(); }, {}},
        {"Author", text(&TsStoredSkin::author_), {}},
        {"Description", text(&TsStoredSkin::description_), {}},
        {"Data", [](TPersistent& i, TReader& r) { Self(i).data_ = r.ReadBinary(); }, {}},
    };
    return c;
  }();
  return info;
}
