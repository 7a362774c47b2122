// The images a skin's settings name: the whole value of MASTERBITMAP and the first field of
// every value that begins with "!" ("!GLOWCLOSE.PNG!1!0!4" names "GLOWCLOSE.PNG"), as written,
// each once, in the order of the settings. An entry answers to a name when its stored name,
// ASCII letters upper-cased, equals the name as written ("Master.bmp" answers "MASTER.BMP").
// Names and look-ups in an index take time in proportion to the settings and the entries, so
// a skin with many names starts as fast as its text can be read.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/skin/MemIniFile.h"
#include "platform/skin/SkinEntry.h"

namespace skinimages {

std::vector<std::string> Names(const TMemIniFile& settings);
// The image entry that answers to name; null if none does. Of entries that answer to the same
// name the first counts.
const SkinEntry* Find(const std::vector<SkinEntry>& entries, std::string_view name);
// The entries by the names they answer to, for many look-ups: Find(index, name) gives what
// Find(entries, name) gives.
using EntryIndex = std::unordered_map<std::string, const SkinEntry*>;
EntryIndex IndexEntries(const std::vector<SkinEntry>& entries);
const SkinEntry* Find(const EntryIndex& index, const std::string& name);
// How a name is decoded: as a bitmap when it holds ".BMP", as PNG when it holds ".PNG".
enum class Format { kNone, kBitmap, kPng };
Format FormatOf(std::string_view name);

}  // namespace skinimages
