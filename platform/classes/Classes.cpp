/*
 * Keeps the registry that maps class names to their descriptions, and the ownership tree of
 * components. Owner and component point at each other, and the constructor, the destructor and
 * DestroyComponents keep both sides in step. The virtual loading hooks have neutral defaults here,
 * except ReadState, which hands the component to the reader.
 */
#include "platform/classes/Classes.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/classes/Reader.h"

namespace {

// Names of classes, properties and components compare with ASCII letter case ignored, as
// the identifiers they are.
struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return Lower(x) < Lower(y); });
  }
  static unsigned char Lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
  }
};

// Equal means that neither orders before the other, so "Font" matches "FONT"; bytes other than
// ASCII letters must match exactly.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && !CaseInsensitiveLess()(a, b) && !CaseInsensitiveLess()(b, a);
}

// Classes register from static initializers, so the registry is built on first use.
struct ClassRegistry {
  std::mutex mutex;
  std::map<std::string, const TClassInfo*, CaseInsensitiveLess> classes;
};

ClassRegistry& Registry() {
  static ClassRegistry registry;
  return registry;
}

}  // namespace

const TPropertyInfo* TClassInfo::FindProperty(const std::string& name) const {
  // The class itself is searched before its parents, so a property declared again in a derived
  // class hides the inherited one.
  for (const TClassInfo* info = this; info != nullptr; info = info->parent) {
    for (const TPropertyInfo& property : info->properties) {
      if (SameText(property.name, name)) return &property;
    }
  }
  return nullptr;
}

void RegisterClass(const TClassInfo* info) {
  ClassRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  // Only the pointer is kept, so the description must live as long as look-ups can return it.
  registry.classes[info->className] = info;
}

const TClassInfo* FindClass(const std::string& className) {
  ClassRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.classes.find(className);
  return it == registry.classes.end() ? nullptr : it->second;
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* component = components_.back();
    // The component leaves the list and loses its owner before it is deleted; otherwise its
    // destructor would call RemoveComponent on the list being emptied. Reading back() afresh each
    // time also copes with a destructor that frees or adds siblings.
    components_.pop_back();
    component->owner_ = nullptr;
    delete component;
  }
}

void TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it != components_.end()) components_.erase(it);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  // Unnamed components are never found, so an owner can hold several of them.
  if (name.empty()) return nullptr;
  for (TComponent* component : components_) {
    if (SameText(component->Name(), name)) return component;
  }
  return nullptr;
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::ReadState(TReader& reader) { reader.ReadData(*this); }

void TComponent::Loaded() {}

TNotifyEvent TComponent::MethodAddress(const std::string&) { return {}; }

bool TComponent::SetField(const std::string&, TComponent*) { return false; }

std::vector<std::string> TComponent::FieldNames() const { return {}; }
