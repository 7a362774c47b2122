#include "platform/skin/SkinImageNames.h"

#include <algorithm>

#include "platform/skin/AsciiText.h"

namespace skinimages {

std::vector<std::string> Names(const TMemIniFile& settings) {
  std::vector<std::string> names;
  auto add = [&names](std::string name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(std::move(name));
    }
  };
  for (const std::string& section : settings.Sections()) {
    for (const std::string& key : settings.ReadSection(section)) {
      std::string value = settings.ReadString(section, key, "");
      if (ascii::EqualNoCase(key, "MASTERBITMAP")) {
        add(value);
      } else if (!value.empty() && value[0] == '!') {
        add(value.substr(1, value.find('!', 1) - 1));
      }
    }
  }
  return names;
}

const SkinEntry* Find(const std::vector<SkinEntry>& entries, std::string_view name) {
  for (const SkinEntry& entry : entries) {
    if (ascii::Upper(entry.name) == name) return &entry;
  }
  return nullptr;
}

Format FormatOf(std::string_view name) {
  if (name.find(".BMP") != std::string_view::npos) return Format::kBitmap;
  if (name.find(".PNG") != std::string_view::npos) return Format::kPng;
  return Format::kNone;
}

}  // namespace skinimages
