// The form-stream reader: builds a component tree from a binary form stream ("TPF0").
//
// Reading a root: the stream's first component is the root itself (its stored class name must
// be the root's class; its instance name becomes the root's name). Its properties are set,
// then each nested component is created from the class registry with the ROOT as owner, named,
// given the component it is nested in through SetParentComponent, read (its ReadState), and
// bound to the root's field of its name (SetField; a component the root has no field for is
// created but not bound). When the whole stream has been read, every field the root lists in
// FieldNames() must have been filled, and then Loaded() runs on every component the reader
// created, ROOT FIRST, then the others in creation order; each leaves Loading() just before
// its Loaded(). A root that scales its layout overrides ReadState: TComponent::ReadState
// reads its own properties and its nested components, so code after it sees the whole layout
// but no Loaded() yet.
//
// Texts: 8-bit texts (vaString, vaLString) are taken byte for byte; 16-bit (vaWString) and
// UTF-8 (vaUTF8String) texts are converted to the system code page, with its default
// character for what it lacks.
//
// Errors: every fault raises EReadError "Error reading <component>.<property>: <cause>".
// <component> is the component being read (the one it is nested in while its class and name
// are read; for the root's header its name, or its class name while it has none). The
// property part is the stored name, dotted for nested objects ("Font.Height"), with the item
// index for a collection item's property ("Panels[0].Text"); where no property is being read
// it and its dot are empty ("Error reading Form1: Class TFoo not found"). Causes: "Property X
// does not exist", "Class X not found", "Method X not found", "Invalid property value",
// "Stream read error", "Invalid stream format", or the message of what a property's own
// setter raised. Lengths are checked against the bytes left before anything is allocated.
// On failure the components created so far stay owned by the root and Loaded() is not called.
// An exception that a Loaded() raises is not a reading fault and passes unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/classes/FormStream.h"

class TReader {
 public:
  // Reads from stream, which must outlive the reader; root is the component being built.
  TReader(std::span<const uint8_t> stream, TComponent* root);
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;

  // Reads the whole stream into the root, as the header comment tells.
  void ReadRootComponent();

  // Reads a component's properties until their end marker, then the components nested in it
  // until theirs. TComponent::ReadState calls this.
  void ReadData(TComponent& instance);

  // Value readers for property tables. Each reads one whole value; a value of another type
  // raises "Invalid property value".
  TValueType NextValue();    // peek
  int32_t ReadInteger();     // Int8/16/32, or an Int64 that fits
  int64_t ReadInt64();       // any integer type
  double ReadFloat();        // Extended, Single, Currency, Date or any integer type
  bool ReadBoolean();        // vaTrue, vaFalse
  std::string ReadString();  // 8-bit as is; 16-bit/UTF-8 converted to the system code page
  std::string ReadIdent();   // vaIdent; also "False", "True", "nil", "Null" for those types
  std::vector<std::string> ReadSet();
  std::vector<uint8_t> ReadBinary();
  // A vaList value: ReadListBegin, then values while !EndOfList(), then ReadListEnd.
  void ReadListBegin();
  bool EndOfList();
  void ReadListEnd();
  // Reads a vaCollection: for each item calls addItem() and reads the item's properties
  // into the object it returns (through that object's ClassInfo()).
  void ReadCollection(const std::function<TPersistent*()>& addItem);
  // Reads an identifier and returns root->MethodAddress of it ("Method X not found" when the
  // root has none); vaNil gives an empty handler.
  TNotifyEvent ReadEvent();
  TComponent* Root() const;

 private:
  void ReadComponent(TComponent& parent);
  void ReadProperty(TPersistent& instance);
  void ReadPropertyValue(TPersistent& instance, const std::string& name);
  void SkipValue(int depth);

  uint8_t PeekByte();
  uint8_t ReadByte();
  std::span<const uint8_t> ReadBytes(size_t count);
  uint32_t ReadUInt32();
  uint64_t ReadUInt64();
  std::string ReadShortString();
  TValueType ReadValueType();
  void ExpectValue(TValueType type);
  void CheckName(const std::string& name) const;

  // Turns the exception in flight into the read error of the given place; one that already
  // names its place passes unchanged.
  [[noreturn]] void RaiseAt(const std::string& component, const std::string& property) const;

  std::span<const uint8_t> stream_;
  size_t pos_ = 0;
  TComponent* root_;
  std::vector<TComponent*> created_;
  std::vector<std::string> boundFields_;
  // Where reading stands, for error messages.
  std::string componentName_;
  std::string propertyPath_;
  std::string itemPrefix_;
  int depth_ = 0;
};

// Reads the resource of that name (found letter case ignored) into root; raises EResNotFound
// "Resource <name> not found" when there is none. The form passes its class name.
void ReadComponentResource(TComponent& root, const std::string& resourceName);
// Reads a whole form stream into root.
void ReadComponent(TComponent& root, std::span<const uint8_t> stream);
