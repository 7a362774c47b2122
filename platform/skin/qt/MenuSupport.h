// TsMenuSupport: the skin manager's MenuSupport settings for skinned menus: the section that
// paints their icon column (IcoLineSkin) and their optional extra line.
#pragma once

#include <cstdint>
#include <string>

#include "platform/classes/Classes.h"
#include "platform/skin/qt/MenuFont.h"

class TsMenuSupport : public TPersistent {
 public:
  static const TClassInfo& Info();
  const TClassInfo& ClassInfo() const override { return Info(); }

  const std::string& IcoLineSkin() const { return icoLineSkin_; }
  void SetIcoLineSkin(const std::string& section) { icoLineSkin_ = section; }
  TsMenuFont& ExtraLineFont() { return extraLineFont_; }
  bool UseExtraLine() const { return useExtraLine_; }
  int32_t ExtraLineWidth() const { return extraLineWidth_; }

 private:
  std::string icoLineSkin_;
  TsMenuFont extraLineFont_;
  bool useExtraLine_ = false;
  int32_t extraLineWidth_ = 32;
};
