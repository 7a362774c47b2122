// TsStoredSkin: one item of the skin manager's InternalSkins, a skin carried in the layout.
// The manager finds an item by Name and builds the skin from Data (packed skin bytes) when
// Data is not empty; the other settings are stored for completeness and used by nothing.
// GeneralData, Images and Patterns are read only as empty collections: an item in them
// raises "Invalid property value".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classes/Classes.h"

class TsStoredSkin : public TPersistent {
 public:
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::vector<uint8_t>& Data() const { return data_; }
  void SetData(std::vector<uint8_t> data) { data_ = std::move(data); }

  int32_t Shadow1Color() const { return shadow1Color_; }
  int32_t Shadow1Offset() const { return shadow1Offset_; }
  int32_t Shadow1Transparency() const { return shadow1Transparency_; }
  int32_t Shadow1Blur() const { return shadow1Blur_; }
  int32_t BorderColor() const { return borderColor_; }
  double Version() const { return version_; }
  const std::string& Author() const { return author_; }
  const std::string& Description() const { return description_; }

 private:
  std::string name_;
  std::vector<uint8_t> data_;
  int32_t shadow1Color_ = 0;  // clBlack
  int32_t shadow1Offset_ = 0;
  int32_t shadow1Transparency_ = 0;
  int32_t shadow1Blur_ = -1;
  int32_t borderColor_ = 0xFF00FF;
  double version_ = 0;
  std::string author_;
  std::string description_;
};
