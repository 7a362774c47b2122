/*
 * Collects the image names a settings text uses, finds the entries that answer to them and tells
 * their format from the name. Comparisons upper-case the stored entry name only, so a requested
 * name with a lower-case letter finds nothing.
 */
#include "platform/skin/SkinImageNames.h"

#include <unordered_set>

#include "platform/skin/AsciiText.h"

namespace skinimages {

std::vector<std::string> Names(const TMemIniFile& settings) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  auto add = [&names, &seen](std::string name) {
    // The set gets a copy before name is moved into the list. Names that differ in case count as
    // different.
    if (!name.empty() && seen.insert(name).second) names.push_back(std::move(name));
  };
  settings.ForEachValue(
      [&add](const std::string&, const std::string& key, const std::string& value) {
        if (ascii::EqualNoCase(key, "MASTERBITMAP")) {
          add(value);
        } else if (!value.empty() && value[0] == '!') {
          // For "!A.PNG!1" the second mark is at 6, so 5 characters are taken. Without a second
          // mark the count is huge and substr takes the rest.
          add(value.substr(1, value.find('!', 1) - 1));
        }
      });
  return names;
}

const SkinEntry* Find(const std::vector<SkinEntry>& entries, std::string_view name) {
  for (const SkinEntry& entry : entries) {
    if (ascii::Upper(entry.name) == name) return &entry;
  }
  return nullptr;
}

EntryIndex IndexEntries(const std::vector<SkinEntry>& entries) {
  EntryIndex index;
  // try_emplace keeps the first of equal names, as the linear Find does. The index points into
  // entries, which must outlive it and not be resized.
  for (const SkinEntry& entry : entries) index.try_emplace(ascii::Upper(entry.name), &entry);
  return index;
}

const SkinEntry* Find(const EntryIndex& index, const std::string& name) {
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

Format FormatOf(std::string_view name) {
  // Case counts here, and ".BMP" wins when a name holds both.
  if (name.find(".BMP") != std::string_view::npos) return Format::kBitmap;
  if (name.find(".PNG") != std::string_view::npos) return Format::kPng;
  return Format::kNone;
}

}  // namespace skinimages
