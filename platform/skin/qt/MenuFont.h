// TsMenuFont: the stored font of the skinned menus' extra line (MenuSupport.ExtraLineFont).
// Kept as stored; it draws nothing while MenuSupport.UseExtraLine is off.
#pragma once

#include <cstdint>
#include <string>

#include "platform/classes/Classes.h"

class TsMenuFont : public TPersistent {
 public:
  static const TClassInfo& Info();
  const TClassInfo& ClassInfo() const override { return Info(); }

  int32_t Charset() const { return charset_; }
  int32_t Color() const { return color_; }
  int32_t Height() const { return height_; }
  const std::string& Name() const { return name_; }
  // fsBold, fsItalic, fsUnderline, fsStrikeOut as bits 0 to 3.
  uint8_t Style() const { return style_; }

 private:
  int32_t charset_ = 1;                                // DEFAULT_CHARSET
  int32_t color_ = static_cast<int32_t>(0xFF000008u);  // clWindowText
  int32_t height_ = -11;
  std::string name_ = "MS Sans Serif";
  uint8_t style_ = 0;
};
