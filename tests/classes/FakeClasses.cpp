/*
 * Describes the fake classes to the form reader: each property entry pairs a name with a function
 * that stores what TReader returns, or with one that gives a nested object to fill. The
 * descriptions are built on first use and then shared by ClassInfo and the class registry. The
 * form's description has the control's as parent, so it takes over those properties. While a form
 * loads, its log collects the ReadState and Loaded calls in order.
 */
#include "tests/classes/FakeClasses.h"

#include "platform/classes/Reader.h"
#include "platform/system/Exceptions.h"

namespace {

// The cast is unchecked: a setter must only get an instance of the class whose description holds
// it, or of one derived from it.
template <typename T>
T& As(TPersistent& instance) {
  return static_cast<T&>(instance);
}

TClassInfo MakeFontInfo() {
  TClassInfo info;
  info.className = "TFakeFont";
  info.properties = {
      {"Height", [](TPersistent& i, TReader& r) { As<FakeFont>(i).height = r.ReadInteger(); }, {}},
      {"Name", [](TPersistent& i, TReader& r) { As<FakeFont>(i).name = r.ReadString(); }, {}},
      {"Style", [](TPersistent& i, TReader& r) { As<FakeFont>(i).style = r.ReadSet(); }, {}},
  };
  return info;
}

TClassInfo MakeItemInfo() {
  TClassInfo info;
  info.className = "TFakeItem";
  info.properties = {
      {"Text", [](TPersistent& i, TReader& r) { As<FakeItem>(i).text = r.ReadString(); }, {}},
      {"Width", [](TPersistent& i, TReader& r) { As<FakeItem>(i).width = r.ReadInteger(); }, {}},
      {"Data", [](TPersistent& i, TReader& r) { As<FakeItem>(i).data = r.ReadBinary(); }, {}},
  };
  return info;
}

TClassInfo MakeControlInfo() {
  TClassInfo info;
  info.className = "TFakeControl";
  info.create = [](TComponent* owner) { return new FakeControl(owner); };
  // Captures nothing and is copied into each setter by [=], so the setters stay valid after this
  // function returns.
  auto control = [](TPersistent& i) -> FakeControl& { return As<FakeControl>(i); };
  info.properties = {
      {"Left", [=](TPersistent& i, TReader& r) { control(i).left = r.ReadInteger(); }, {}},
      {"Tag", [=](TPersistent& i, TReader& r) { control(i).tag = r.ReadInt64(); }, {}},
      {"Ratio", [=](TPersistent& i, TReader& r) { control(i).ratio = r.ReadFloat(); }, {}},
      {"Enabled", [=](TPersistent& i, TReader& r) { control(i).enabled = r.ReadBoolean(); }, {}},
      {"Caption",
       [=](TPersistent& i, TReader& r) {
         control(i).caption = r.ReadString();
         control(i).loadingWhileRead = control(i).Loading();
       },
       {}},
      {"Color",
       [=](TPersistent& i, TReader& r) {
         // The type is looked at before anything is read, because it decides which read fits: the
         // integer 255 is stored as "255", an identifier as its own text.
         TValueType type = r.NextValue();
         bool number = type == TValueType::vaInt8 || type == TValueType::vaInt16 ||
                       type == TValueType::vaInt32;
         control(i).color = number ? std::to_string(r.ReadInteger()) : r.ReadIdent();
       },
       {}},
      {"Style", [=](TPersistent& i, TReader& r) { control(i).style = r.ReadSet(); }, {}},
      {"Lines",
       [=](TPersistent& i, TReader& r) {
         r.ReadListBegin();
         while (!r.EndOfList()) control(i).lines.push_back(r.ReadString());
         r.ReadListEnd();
       },
       {}},
      {"Skin",
       [=](TPersistent& i, TReader& r) {
         std::string value = r.ReadString();
         // Throws before the assignment, so a refused value leaves skin as it was.
         if (value != "packed") throw ESkinDataError("Loaded data is not a packed skin file");
         control(i).skin = value;
       },
       {}},
      {"Font", {}, [=](TPersistent& i) -> TPersistent* { return &control(i).font; }},
      {"Items",
       [=](TPersistent& i, TReader& r) {
         r.ReadCollection([&]() -> TPersistent* {
           // The vector owns the item and the reader gets a plain pointer; as items are held by
           // unique_ptr, that pointer survives the vector's growth.
           control(i).items.push_back(std::make_unique<FakeItem>());
           return control(i).items.back().get();
         });
       },
       {}},
      {"OnClick", [=](TPersistent& i, TReader& r) { control(i).onClick = r.ReadEvent(); }, {}},
  };
  return info;
}

// Static, so the address stays good for those who keep it, as FormInfo does with ControlInfo's in
// parent.
const TClassInfo& FontInfo() {
  static const TClassInfo info = MakeFontInfo();
  return info;
}
const TClassInfo& ItemInfo() {
  static const TClassInfo info = MakeItemInfo();
  return info;
}
const TClassInfo& ControlInfo() {
  static const TClassInfo info = MakeControlInfo();
  return info;
}
const TClassInfo& FormInfo() {
  static const TClassInfo info = [] {
    TClassInfo form;
    form.className = "TFakeForm";
    form.parent = &ControlInfo();
    return form;
  }();
  return info;
}

}  // namespace

const TClassInfo& FakeFont::ClassInfo() const { return FontInfo(); }
const TClassInfo& FakeItem::ClassInfo() const { return ItemInfo(); }
const TClassInfo& FakeControl::ClassInfo() const { return ControlInfo(); }
const TClassInfo& FakeForm::ClassInfo() const { return FormInfo(); }

void FakeControl::Loaded() {
  // The root logs for every component, so the order across all of them shows.
  TComponent* root = Owner() != nullptr ? Owner() : this;
  // Nothing is logged when the direct owner, or the ownerless control itself, is not a FakeForm.
  if (auto* form = dynamic_cast<FakeForm*>(root)) {
    form->log.push_back("Loaded " + Name() + (Loading() ? " (still loading)" : ""));
  }
}

void FakeForm::ReadState(TReader& reader) {
  // The base goes first, so the count logged is that of the components owned once it has read the
  // state.
  TComponent::ReadState(reader);
  log.push_back("ReadState " + std::to_string(Components().size()));
}

TNotifyEvent FakeForm::MethodAddress(const std::string& name) {
  // The handler holds this, so it must not be called after the form is gone. Other names, also in
  // another letter case, give an empty event.
  if (name == "Button1Click") return [this](TObject* sender) { clicks.push_back(sender); };
  return {};
}

// True means that the name is a field, not that the field is filled: a component that is no
// FakeControl, or null, sets it to null.
bool FakeForm::SetField(const std::string& name, TComponent* component) {
  FakeControl** field = name == "Edit1" ? &Edit1 : name == "Button1" ? &Button1 : nullptr;
  if (field == nullptr) return false;
  *field = dynamic_cast<FakeControl*>(component);
  return true;
}

void RegisterFakeClasses() {
  RegisterClass(&ControlInfo());
  RegisterClass(&FormInfo());
}
