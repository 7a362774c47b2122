// TsSkinManager: the skin manager component of a form's layout. It holds the skins carried in
// the layout (InternalSkins), chooses and reads the skin when SkinName is assigned while
// Active is on (SkinSource.h: packed file, then sub-folder of SkinDirectory, then the item),
// and keeps the built skin. A failure while reading raises the cause (a packed-skin error,
// "Stream read error", a file error) and leaves the skin held before untouched; the form
// reader reports it as "Error reading <name>.SkinName: <cause>".
//
// The skin becomes active at the end of loading (Loaded), or at once when SkinName is assigned
// outside loading. Loaded also fills empty settings with their defaults: SkinDirectory
// "c:\Skins", MenuSupport.IcoLineSkin "ICOLINE", the ThirdParty lists.
//
// Lifetime of the built skin: Skin() hands it out as a shared, read-only object. Whoever draws
// with it (styles, frames, painters) may keep the pointer for as long as it likes: the object
// never changes and lives while anyone holds it. A new read (SetSkinName, SetActive) builds a
// new object and replaces the manager's own reference, never the object it handed out; turning
// Active off drops the manager's reference. Every change of the skin in use is announced to
// the listeners, on the GUI thread, after the manager's state has changed: kRead when a skin
// has been read while it is not yet in use (during loading), kActivated when a skin comes into
// use (the end of loading, or a read outside it), kDeactivated when it goes out of use (Active
// off, the manager's end). A holder drops or replaces its pointer on kActivated and
// kDeactivated. A listener may add or remove listeners; one removed meanwhile is not called.
//
// The first manager created is the default manager (IsDefault) until it is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/skin/qt/BuiltSkin.h"
#include "platform/skinpack/MenuSupport.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/StoredSkin.h"
#include "platform/skinpack/ThirdPartyLists.h"

enum class TSkinningRule { srStdForms, srStdDialogs, srThirdParty };
// A set of TSkinningRule values, one bit each (1 << value).
using TSkinningRules = unsigned;

enum class TButtonEvent { beMouseEnter, beMouseLeave, beMouseDown, beMouseUp };
// A set of TButtonEvent values, one bit each (1 << value).
using TButtonEvents = unsigned;

class TsSkinManager : public TComponent {
 public:
  // Fading settings of AnimEffects; Time in milliseconds.
  struct AnimEffect {
    bool active = true;
    int32_t time = 0;
  };

  enum class SkinEvent { kRead, kActivated, kDeactivated };
  using SkinListener = std::function<void(SkinEvent)>;

  explicit TsSkinManager(TComponent* owner);
  ~TsSkinManager() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // The default manager: the first one created that still exists; null if none.
  static TsSkinManager* DefaultManager();

  // Stored settings.
  const std::vector<std::unique_ptr<TsStoredSkin>>& InternalSkins() const { return internalSkins_; }
  TsStoredSkin& AddInternalSkin();
  TsMenuSupport& MenuSupport() { return menuSupport_; }
  const std::string& SkinDirectory() const { return skinDirectory_; }
  void SetSkinDirectory(const std::string& folder) { skinDirectory_ = folder; }
  const std::string& SkinName() const { return skinName_; }
  void SetSkinName(const std::string& name);
  // The active skin's VERSION ("6.4"), or "N/A" while no skin is active.
  std::string SkinInfo() const;
  // Assigning SkinInfo changes nothing.
  void SetSkinInfo(const std::string&) {}
  TsThirdPartyLists& ThirdParty() { return thirdParty_; }
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }

  // Settings at their construction values unless a layout stores them.
  bool Active() const { return active_; }
  // Off drops the skin; on outside loading reads the skin named by SkinName.
  void SetActive(bool active);
  TSkinningRules SkinningRules() const { return skinningRules_; }
  void SetSkinningRules(TSkinningRules rules) { skinningRules_ = rules; }
  bool HasRule(TSkinningRule rule) const {
    return (skinningRules_ & (1u << static_cast<unsigned>(rule))) != 0;
  }
  bool SkinnedPopups() const { return skinnedPopups_; }
  bool IsDefault() const { return isDefault_; }
  int32_t HueOffset() const { return hueOffset_; }
  int32_t Saturation() const { return saturation_; }
  bool AllowGlowing() const { return allowGlowing_; }
  bool ExtendedBorders() const { return extendedBorders_; }
  TButtonEvents ButtonEvents() const { return buttonEvents_; }
  const AnimEffect& FormShow() const { return formShow_; }
  const AnimEffect& DialogShow() const { return dialogShow_; }
  const AnimEffect& PageChange() const { return pageChange_; }
  const AnimEffect& SkinChanging() const { return skinChanging_; }

  void Loaded() override;

  // The skin read last; null when none has been read or Active is off. See the lifetime rules
  // above.
  std::shared_ptr<const BuiltSkin> Skin() const { return skin_; }
  // True once the skin read is in use: after loading, with Active on and a skin read.
  bool SkinActive() const { return skinActive_ && skin_ != nullptr; }
  // The skin in use; null while none is (SkinActive() false).
  std::shared_ptr<const BuiltSkin> ActiveSkin() const { return SkinActive() ? skin_ : nullptr; }
  // Look-ups in the active skin (BuiltSkin.h); false / def while no skin is active.
  bool SectionExists(std::string_view section) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;

  // Registers a listener for changes of the skin in use; returns its key for removal.
  int AddSkinListener(SkinListener listener);
  void RemoveSkinListener(int key);

 private:
  void ReadSkin();
  // Sets the skin and whether it is in use, announcing what changed.
  void SetSkin(std::shared_ptr<const BuiltSkin> skin, bool inUse);
  void Announce(SkinEvent event);

  std::vector<std::unique_ptr<TsStoredSkin>> internalSkins_;
  TsMenuSupport menuSupport_;
  std::string skinDirectory_;
  std::string skinName_;
  TsThirdPartyLists thirdParty_;
  int32_t left_ = 0;
  int32_t top_ = 0;

  bool active_ = true;
  TSkinningRules skinningRules_ = (1u << static_cast<unsigned>(TSkinningRule::srStdForms)) |
                                  (1u << static_cast<unsigned>(TSkinningRule::srStdDialogs)) |
                                  (1u << static_cast<unsigned>(TSkinningRule::srThirdParty));
  bool skinnedPopups_ = true;
  bool isDefault_ = true;
  int32_t hueOffset_ = 0;
  int32_t saturation_ = 0;
  bool allowGlowing_ = true;
  bool extendedBorders_ = false;
  TButtonEvents buttonEvents_ = 0xF;  // all four events
  AnimEffect formShow_;
  AnimEffect dialogShow_;
  AnimEffect pageChange_;
  AnimEffect skinChanging_{true, 100};

  std::shared_ptr<const BuiltSkin> skin_;
  bool skinActive_ = false;
  // The default manager's drawing while its skin is in use.
  std::unique_ptr<SkinDrawing> drawing_;
  std::vector<std::pair<int, SkinListener>> listeners_;
  int nextListenerKey_ = 1;
};
