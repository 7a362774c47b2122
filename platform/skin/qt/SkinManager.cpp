/*
 * Takes the manager's stored properties from a layout and turns the skin name into a built skin.
 * SetSkinName and SetActive both lead to ReadSkin, which has SkinSource choose and read the source
 * and then replaces skin_. While loading, the skin is held but not in use; Loaded fills in
 * defaults and switches it on. The look-ups at the end answer from the skin only while SkinActive
 * holds.
 */
#include "platform/skin/qt/SkinManager.h"

#include "platform/classes/Reader.h"
#include "platform/skin/AsciiText.h"
#include "platform/skin/SkinSource.h"
#include "platform/system/Exceptions.h"

namespace {

TsSkinManager* defaultManager = nullptr;

TsSkinManager& Self(TPersistent& instance) { return static_cast<TsSkinManager&>(instance); }

// Combines the set's elements into bits: srStdForms and srThirdParty give 1 | 4 = 5, an empty set
// 0. An unknown element raises before the caller assigns, so the rules held before stay.
uint8_t ReadSkinningRules(TReader& reader) {
  static constexpr std::pair<const char*, uint8_t> kRules[] = {
      {"srStdForms", TsSkinManager::srStdForms},
      {"srStdDialogs", TsSkinManager::srStdDialogs},
      {"srThirdParty", TsSkinManager::srThirdParty},
  };
  uint8_t rules = 0;
  for (const std::string& element : reader.ReadSet()) {
    bool known = false;
    for (const auto& [name, bit] : kRules) {
      if (ascii::EqualNoCase(name, element)) {
        rules = static_cast<uint8_t>(rules | bit);
        known = true;
      }
    }
    if (!known) throw EReadError("Invalid property value");
  }
  return rules;
}

}  // namespace

TsSkinManager::TsSkinManager(TComponent* owner) : TComponent(owner) {
  isDefault_ = defaultManager == nullptr;
  if (isDefault_) defaultManager = this;
}

// Destroying the default manager does not promote another existing one; the next manager created
// takes the place.
TsSkinManager::~TsSkinManager() {
  SetActive(false);
  if (defaultManager == this) defaultManager = nullptr;
}

TsSkinManager* TsSkinManager::DefaultManager() { return defaultManager; }

const TClassInfo& TsSkinManager::Info() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.className = "TsSkinManager";
    c.create = [](TComponent* owner) -> TComponent* { return new TsSkinManager(owner); };
    // The member pointer is captured by value because the returned functions live on in the static
    // table after this builder has returned.
    auto flag = [](bool TsSkinManager::*member) {
      return [member](TPersistent& i, TReader& r) { Self(i).*member = r.ReadBoolean(); };
    };
    auto integer = [](int32_t TsSkinManager::*member) {
      return [member](TPersistent& i, TReader& r) { Self(i).*member = r.ReadInteger(); };
    };
    // SkinName acts as soon as it is read, so the order in the layout matters: InternalSkins and
    // SkinDirectory count for the choice only if they come before it, and an Active of False
    // before it prevents the read.
    c.properties = {
        {"InternalSkins",
         [](TPersistent& i, TReader& r) {
           TsSkinManager& self = Self(i);
           self.internalSkins_.clear();
           r.ReadCollection([&self]() -> TPersistent* { return &self.AddInternalSkin(); });
         },
         {}},
        {"MenuSupport", {}, [](TPersistent& i) -> TPersistent* { return &Self(i).menuSupport_; }},
        {"SkinDirectory",
         [](TPersistent& i, TReader& r) { Self(i).skinDirectory_ = r.ReadString(); },
         {}},
        {"SkinName", [](TPersistent& i, TReader& r) { Self(i).SetSkinName(r.ReadString()); }, {}},
        {"SkinInfo", [](TPersistent& i, TReader& r) { Self(i).SetSkinInfo(r.ReadString()); }, {}},
        {"ThirdParty", {}, [](TPersistent& i) -> TPersistent* { return &Self(i).thirdParty_; }},
        {"Active", [](TPersistent& i, TReader& r) { Self(i).SetActive(r.ReadBoolean()); }, {}},
        {"SkinningRules",
         [](TPersistent& i, TReader& r) { Self(i).skinningRules_ = ReadSkinningRules(r); },
         {}},
        {"SkinnedPopups", flag(&TsSkinManager::skinnedPopups_), {}},
        {"HueOffset", integer(&TsSkinManager::hueOffset_), {}},
        {"Saturation", integer(&TsSkinManager::saturation_), {}},
        {"AllowGlowing", flag(&TsSkinManager::allowGlowing_), {}},
        {"ExtendedBorders", flag(&TsSkinManager::extendedBorders_), {}},
        // Design positions of a component that has no window.
        {"Left", integer(&TsSkinManager::left_), {}},
        {"Top", integer(&TsSkinManager::top_), {}},
    };
    return c;
  }();
  return info;
}

// Items are held by pointer, so the reference stays valid when the vector grows; clearing the list
// ends it.
TsStoredSkin& TsSkinManager::AddInternalSkin() {
  internalSkins_.push_back(std::make_unique<TsStoredSkin>());
  return *internalSkins_.back();
}

// Assigning the same name again reads the skin anew. While Active is off the name is only stored.
void TsSkinManager::SetSkinName(const std::string& name) {
  skinName_ = name;
  if (active_) ReadSkin();
}

void TsSkinManager::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (!active_) {
    skin_.reset();
    skinActive_ = false;
  } else if (!Loading() && !skinName_.empty()) {
    ReadSkin();
  }
}

// Nothing to read turns Active off as well, so a later SkinName is only stored until Active is set
// again.
void TsSkinManager::ReadSkin() {
  std::vector<std::string> itemNames;
  for (const auto& item : internalSkins_) itemNames.push_back(item->Name());
  SkinSource source = SkinSource::Choose(skinDirectory_, skinName_, itemNames);
  if (source.kind == SkinSource::Kind::kNone) {
    active_ = false;
    skin_.reset();
    skinActive_ = false;
    return;
  }
  // Built aside and moved into skin_ only when complete, so an exception on the way leaves the
  // skin held before in place.
  std::unique_ptr<BuiltSkin> built;
  if (source.kind == SkinSource::Kind::kInternal) {
    const TsStoredSkin& item = *internalSkins_[source.item];
    // An item without data leaves built null: no skin is held, but Active stays on.
    if (!item.Data().empty()) built = std::make_unique<BuiltSkin>(source.Read(item.Data()));
    // The choice may have fallen back to the first item, so the name follows it: "Foo" with items
    // "A" and "B" becomes "A".
    skinName_ = item.Name();
  } else {
    built = std::make_unique<BuiltSkin>(source.Read());
  }
  skin_ = std::move(built);
  skinActive_ = !Loading();
}

void TsSkinManager::Loaded() {
  TComponent::Loaded();
  // Filled in after SkinName was read, which is no loss: SkinSource::Choose treats an empty folder
  // as this same default.
  if (skinDirectory_.empty()) skinDirectory_ = SkinSource::kDefaultFolder;
  if (menuSupport_.IcoLineSkin().empty()) menuSupport_.SetIcoLineSkin("ICOLINE");
  thirdParty_.Finish();
  // Worked out afresh, because ReadSkin leaves skinActive_ false while loading.
  skinActive_ = active_ && !skinName_.empty() && skin_ != nullptr;
}

std::string TsSkinManager::SkinInfo() const { return SkinActive() ? skin_->Version() : "N/A"; }

bool TsSkinManager::SectionExists(std::string_view section) const {
  return SkinActive() && skin_->SectionExists(section);
}

std::string TsSkinManager::ReadString(std::string_view section, std::string_view key,
                                      std::string_view def) const {
  return SkinActive() ? skin_->ReadString(section, key, def) : std::string(def);
}
