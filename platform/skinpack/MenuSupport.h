// TsMenuSupport: the skin manager's MenuSupport settings for skinned menus: the section that
// paints their icon column (IcoLineSkin) and their optional extra line, whose font is kept as
// stored and draws nothing while UseExtraLine is off.
#pragma once

#include <cstdint>
#include <string>

#include "platform/classes/Classes.h"
#include "platform/forms/Font.h"

class TsMenuSupport : public TPersistent {
 public:
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const std::string& IcoLineSkin() const { return icoLineSkin_; }
  void SetIcoLineSkin(const std::string& section) { icoLineSkin_ = section; }
  TFont& ExtraLineFont() { return extraLineFont_; }
  bool UseExtraLine() const { return useExtraLine_; }
  int32_t ExtraLineWidth() const { return extraLineWidth_; }

 private:
  std::string icoLineSkin_;
  TFont extraLineFont_;
  bool useExtraLine_ = false;
  int32_t extraLineWidth_ = 32;
};
