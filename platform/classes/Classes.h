// Components, their class registry and property tables: what the form-stream reader needs to
// build a form from its layout resource. No Qt here; Qt-based classes derive from these.
//
// Ownership: a component owns the components created with it as owner and frees them, in
// reverse order of creation, when it is freed. A nested object property (Font, SkinData,
// BoundLabel, a collection) is owned by the object that exposes it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject;
class TPersistent;
class TComponent;
class TReader;
class TClassInfo;

// A click handler in the notify-event form: takes the sender, returns nothing.
using TNotifyEvent = std::function<void(TObject* sender)>;

class TObject {
 public:
  virtual ~TObject() = default;
};

// One stored property of a class. Exactly one of read and object is set:
//  - read: takes the property's value from the reader (ReadInteger, ReadString, ...) and
//    stores it into the instance;
//  - object: gives the nested object (Font, SkinData, ...) whose own properties follow
//    after a dot ("Font.Height").
// A property that is stored as binary data (DefineProperties) uses read with ReadBinary.
struct TPropertyInfo {
  std::string name;
  std::function<void(TPersistent& instance, TReader& reader)> read;
  std::function<TPersistent*(TPersistent& instance)> object;
};

// A registered class: its name, its parent class (whose properties it inherits), how to
// create one (empty for classes that are never created by name) and its own properties.
class TClassInfo {
 public:
  std::string className;
  const TClassInfo* parent = nullptr;
  std::function<TComponent*(TComponent* owner)> create;
  std::vector<TPropertyInfo> properties;

  // Looks the property up in this class and its parents, letter case ignored; null if none.
  const TPropertyInfo* FindProperty(const std::string& name) const;
};

// Registers a class by name; a later registration of the same name replaces the earlier.
void RegisterClass(const TClassInfo* info);
// The registered class of that name, letter case ignored; null if none.
const TClassInfo* FindClass(const std::string& className);

class TPersistent : public TObject {
 public:
  // The class of this instance, for property look-up while reading.
  virtual const TClassInfo& ClassInfo() const = 0;
};

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& name) { name_ = name; }
  TComponent* Owner() const { return owner_; }
  const std::vector<TComponent*>& Components() const { return components_; }
  // The owned component of that name, letter case ignored; null if none.
  TComponent* FindComponent(const std::string& name) const;

  // Called by the reader for a component read as a child of another (controls get their
  // parent here), before its properties are read. The default does nothing.
  virtual void SetParentComponent(TComponent* parent);
  // Reads this component's stored properties and the components nested in it
  // (reader.ReadData(*this)). A form overrides it to scale its layout once the whole layout
  // has been read: the override's code after the base call runs before any Loaded().
  virtual void ReadState(TReader& reader);
  // Called once after the whole stream has been read: the root first, then the components
  // the reader created, in creation order. Loading() is already false.
  virtual void Loaded();
  bool Loading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }

  // Root-only look-ups used while reading a form: the registered handler and the registered
  // field of that name. The defaults find nothing.
  virtual TNotifyEvent MethodAddress(const std::string& name);
  virtual bool SetField(const std::string& name, TComponent* component);
  // The names of the registered fields; the reader raises a read error when a stream leaves
  // one of them unfilled. The default has none.
  virtual std::vector<std::string> FieldNames() const;

 protected:
  // Frees the owned components now, in reverse order of creation. A derived class whose
  // components depend on its own members (widgets inside its window) calls this first in its
  // destructor; ~TComponent then finds nothing left to free.
  void DestroyComponents();

 private:
  void RemoveComponent(TComponent* component);

  std::string name_;
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  bool loading_ = false;
};
