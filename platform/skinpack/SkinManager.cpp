/*
 * Chooses, reads and keeps a skin, and decides when it comes into use. Assigning the name or
 * turning Active on leads to ReadSkin, which builds a new skin object and passes it to SetSkin.
 * SetSkin is the one place that changes the skin held and its in-use flag; it also makes or ends
 * the default manager's drawing and tells the listeners. While a layout is loading, a skin is read
 * but held back until Loaded puts it into use.
 */
#include "platform/skinpack/SkinManager.h"

#include <algorithm>

#include "platform/classes/Reader.h"
#include "platform/forms/PropertyTable.h"
#include "platform/skin/SkinSource.h"

namespace {

TsSkinManager* defaultManager = nullptr;

constexpr TIdentValue<TSkinningRule> kSkinningRules[] = {
    {"srStdForms", TSkinningRule::srStdForms},
    {"srStdDialogs", TSkinningRule::srStdDialogs},
    {"srThirdParty", TSkinningRule::srThirdParty},
};

}  // namespace

TsSkinManager::TsSkinManager(TComponent* owner) : TComponent(owner) {
  // Decided once, here: a manager created while another is the default does not take over when
  // that one is destroyed. DefaultManager() is then null until a further manager is created.
  isDefault_ = defaultManager == nullptr;
  if (isDefault_) defaultManager = this;
}

TsSkinManager::~TsSkinManager() {
  // Done while the members still exist and this is still the default manager, so the drawing ends
  // and listeners hear kDeactivated with the manager intact.
  SetActive(false);
  if (defaultManager == this) defaultManager = nullptr;
}

TsSkinManager* TsSkinManager::DefaultManager() { return defaultManager; }

const TClassInfo& TsSkinManager::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.className = "TsSkinManager";
    c.create = [](TComponent* owner) -> TComponent* { return new TsSkinManager(owner); };
    c.properties = {
        {"InternalSkins",
         [](TPersistent& i, TReader& r) {
           auto& self = static_cast<TsSkinManager&>(i);
           // Reading the collection replaces the items held before; it does not add to them.
           self.internalSkins_.clear();
           r.ReadCollection([&self]() -> TPersistent* { return &self.AddInternalSkin(); });
         },
         nullptr},
        ObjectProperty("MenuSupport", &TsSkinManager::menuSupport_),
        StringProperty("SkinDirectory", &TsSkinManager::skinDirectory_),
        StringProperty("SkinName", &TsSkinManager::SetSkinName),
        StringProperty("SkinInfo", &TsSkinManager::SetSkinInfo),
        ObjectProperty("ThirdParty", &TsSkinManager::thirdParty_),
        BooleanProperty("Active", &TsSkinManager::SetActive),
        SetProperty("SkinningRules", &TsSkinManager::SetSkinningRules, kSkinningRules),
        BooleanProperty("SkinnedPopups", &TsSkinManager::skinnedPopups_),
        IntegerProperty("HueOffset", &TsSkinManager::hueOffset_),
        IntegerProperty("Saturation", &TsSkinManager::saturation_),
        BooleanProperty("AllowGlowing", &TsSkinManager::allowGlowing_),
        BooleanProperty("ExtendedBorders", &TsSkinManager::extendedBorders_),
        // Design positions of a component that has no window.
        IntegerProperty("Left", &TsSkinManager::left_),
        IntegerProperty("Top", &TsSkinManager::top_),
    };
    return c;
  }();
  return info;
}

TsStoredSkin& TsSkinManager::AddInternalSkin() {
  internalSkins_.push_back(std::make_unique<TsStoredSkin>());
  return *internalSkins_.back();
}

void TsSkinManager::SetSkinName(const std::string& name) {
  skinName_ = name;
  // This reads during loading too, so the settings ReadSkin uses, SkinDirectory and InternalSkins,
  // must have been set by then.
  if (active_) ReadSkin();
}

void TsSkinManager::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (!active_) {
    SetSkin(nullptr, false);
  } else if (!Loading() && !skinName_.empty()) {
    ReadSkin();
  }
}

void TsSkinManager::ReadSkin() {
  std::vector<std::string> itemNames;
  // The names keep the order of internalSkins_, because source.item is used below as an index into
  // it.
  for (const auto& item : internalSkins_) itemNames.push_back(item->Name());
  SkinSource source = SkinSource::Choose(skinDirectory_, skinName_, itemNames);
  // When no source is found, Active itself goes off, so a later SkinName is not read until Active
  // is turned on again.
  if (source.kind == SkinSource::Kind::kNone) {
    active_ = false;
    SetSkin(nullptr, false);
    return;
  }
  std::shared_ptr<const BuiltSkin> built;
  if (source.kind == SkinSource::Kind::kInternal) {
    const TsStoredSkin& item = *internalSkins_[source.item];
    // An item without data leaves built null, and SetSkin then ends any skin in use. The name
    // still becomes the item's own.
    if (!item.Data().empty()) built = std::make_shared<const BuiltSkin>(source.Read(item.Data()));
    skinName_ = item.Name();
  } else {
    built = std::make_shared<const BuiltSkin>(source.Read());
  }
  // Reached only after the skin is fully built: an exception above leaves the held skin and its
  // drawing as they were.
  SetSkin(std::move(built), !Loading());
}

void TsSkinManager::Loaded() {
  TComponent::Loaded();
  if (skinDirectory_.empty()) skinDirectory_ = SkinSource::kDefaultFolder;
  if (menuSupport_.IcoLineSkin().empty()) menuSupport_.SetIcoLineSkin("ICOLINE");
  thirdParty_.Finish();
  // Passes the same skin again, so only the in-use flag changes: a skin read during loading now
  // gets its drawing and kActivated.
  SetSkin(skin_, active_ && !skinName_.empty() && skin_ != nullptr);
}

void TsSkinManager::SetSkin(std::shared_ptr<const BuiltSkin> skin, bool inUse) {
  // Both comparisons need the old state, so they come before the members are overwritten.
  const bool wasActive = SkinActive();
  const bool replaced = skin != skin_;
  skin_ = std::move(skin);
  skinActive_ = inUse;
  if (SkinActive()) {
    // The same skin already in use needs no new drawing and no announcement.
    if (wasActive && !replaced) return;
    if (isDefault_) {
      // The old drawing must end first. Its destructor removes the style and announces that the
      // skin has gone, which would undo the new drawing's work if it ran afterwards.
      drawing_.reset();
      drawing_ = std::make_unique<SkinDrawing>(skin_);
    }
    Announce(SkinEvent::kActivated);
    return;
  }
  drawing_.reset();
  if (wasActive) Announce(SkinEvent::kDeactivated);
  // Reached with a new skin only while it is not in use, as during loading. Dropping the skin
  // passes null and gives no kRead.
  if (skin_ != nullptr && replaced) Announce(SkinEvent::kRead);
}

int TsSkinManager::AddSkinListener(SkinListener listener) {
  // Keys count upwards and are not given out again on removal, so an old key cannot remove a later
  // listener.
  const int key = nextListenerKey_++;
  listeners_.emplace_back(key, std::move(listener));
  return key;
}

void TsSkinManager::RemoveSkinListener(int key) {
  std::erase_if(listeners_, [key](const auto& entry) { return entry.first == key; });
}

void TsSkinManager::Announce(SkinEvent event) {
  // A listener may remove listeners, itself included: each is called only while registered.
  const auto listeners = listeners_;
  // Looping over the copy also stays valid when a listener adds another to listeners_; the added
  // one first hears the next event.
  for (const auto& entry : listeners) {
    const int key = entry.first;
    const bool registered = std::any_of(listeners_.begin(), listeners_.end(),
                                        [key](const auto& other) { return other.first == key; });
    if (registered) entry.second(event);
  }
}

std::string TsSkinManager::SkinInfo() const { return SkinActive() ? skin_->Version() : "N/A"; }

bool TsSkinManager::SectionExists(std::string_view section) const {
  return SkinActive() && skin_->SectionExists(section);
}

std::string TsSkinManager::ReadString(std::string_view section, std::string_view key,
                                      std::string_view def) const {
  return SkinActive() ? skin_->ReadString(section, key, def) : std::string(def);
}
