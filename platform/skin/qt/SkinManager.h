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
// The first manager created is the default manager (IsDefault) until it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/skin/qt/BuiltSkin.h"
#include "platform/skin/qt/MenuSupport.h"
#include "platform/skin/qt/StoredSkin.h"
#include "platform/skin/qt/ThirdPartyLists.h"

class TsSkinManager : public TComponent {
 public:
  enum SkinningRule : uint8_t { srStdForms = 1, srStdDialogs = 2, srThirdParty = 4 };

  // Fading settings of AnimEffects; Time in milliseconds.
  struct AnimEffect {
    bool active = true;
    int32_t time = 0;
  };
  enum ButtonEvent : uint8_t { beMouseEnter = 1, beMouseLeave = 2, beMouseDown = 4, beMouseUp = 8 };

  explicit TsSkinManager(TComponent* owner);
  ~TsSkinManager() override;

  static const TClassInfo& Info();
  const TClassInfo& ClassInfo() const override { return Info(); }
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
  uint8_t SkinningRules() const { return skinningRules_; }
  bool SkinnedPopups() const { return skinnedPopups_; }
  bool IsDefault() const { return isDefault_; }
  int32_t HueOffset() const { return hueOffset_; }
  int32_t Saturation() const { return saturation_; }
  bool AllowGlowing() const { return allowGlowing_; }
  bool ExtendedBorders() const { return extendedBorders_; }
  uint8_t ButtonEvents() const { return buttonEvents_; }
  const AnimEffect& FormShow() const { return formShow_; }
  const AnimEffect& DialogShow() const { return dialogShow_; }
  const AnimEffect& PageChange() const { return pageChange_; }
  const AnimEffect& SkinChanging() const { return skinChanging_; }

  void Loaded() override;

  // The skin read last; null when none has been read or Active is off.
  const BuiltSkin* Skin() const { return skin_.get(); }
  // True once the skin read is in use: after loading, with Active on and a skin read.
  bool SkinActive() const { return skinActive_ && skin_ != nullptr; }
  // Look-ups in the active skin (BuiltSkin.h); false / def while no skin is active.
  bool SectionExists(std::string_view section) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;

 private:
  void ReadSkin();

  std::vector<std::unique_ptr<TsStoredSkin>> internalSkins_;
  TsMenuSupport menuSupport_;
  std::string skinDirectory_;
  std::string skinName_;
  TsThirdPartyLists thirdParty_;
  int32_t left_ = 0;
  int32_t top_ = 0;

  bool active_ = true;
  uint8_t skinningRules_ = srStdForms | srStdDialogs | srThirdParty;
  bool skinnedPopups_ = true;
  bool isDefault_ = true;
  int32_t hueOffset_ = 0;
  int32_t saturation_ = 0;
  bool allowGlowing_ = true;
  bool extendedBorders_ = false;
  uint8_t buttonEvents_ = beMouseEnter | beMouseLeave | beMouseDown | beMouseUp;
  AnimEffect formShow_;
  AnimEffect dialogShow_;
  AnimEffect pageChange_;
  AnimEffect skinChanging_{true, 100};

  std::unique_ptr<BuiltSkin> skin_;
  bool skinActive_ = false;
};
