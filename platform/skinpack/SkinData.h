// TsCtrlSkinData: a skinned control's link to its skin section (SkinSection, "EDIT"; upper-
// cased when set, then looked up as the skin writes its section names), and whether its own
// colour and font win over the skin's (CustomColor, CustomFont). The control reads these when
// the skin is announced.
#pragma once

#include <string>

#include "platform/classes/Classes.h"

class TsCtrlSkinData : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;

  const std::string& SkinSection() const { return skinSection_; }
  void SetSkinSection(const std::string& section);
  bool CustomColor() const { return customColor_; }
  void SetCustomColor(bool custom) { customColor_ = custom; }
  bool CustomFont() const { return customFont_; }
  void SetCustomFont(bool custom) { customFont_ = custom; }

 private:
  std::string skinSection_;
  bool customColor_ = false;
  bool customFont_ = false;
};
