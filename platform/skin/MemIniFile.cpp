/*
 * Reads an ini text once, in the constructor, into a vector of sections, each with a vector of key
 * and value pairs. The vectors keep the order of the text, while a hash map beside each turns an
 * upper-cased name into a position. Look-ups by name go through FindSection and upper-case what
 * they are given in the same way, so both sides must keep using ascii::Upper.
 */
#include "platform/skin/MemIniFile.h"

#include <algorithm>

#include "platform/skin/AsciiText.h"

namespace {

std::string_view Strip(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

}  // namespace

TMemIniFile::TMemIniFile(std::string_view text) {
  // Every header holds a "[": room for them all at once, so a text of many sections does not
  // rehash as it is read.
  index_.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '[')));
  Section* current = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Strip(text.substr(pos, end - pos));
    pos = end;
    // CR LF is stepped over as one break, a lone CR or LF as one byte; compare stops at the end of
    // the text, so a final CR is no special case.
    if (pos < text.size()) pos += text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;

    if (line.empty() || line[0] == ';') continue;
    // Tested before the search for "=", so "[a=b]" is a header. The text between the brackets is
    // not stripped again: "[ A ]" names the section " A ".
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      std::string name(line.substr(1, line.size() - 2));
      // The position offered is the one push_back fills next, so map and vector must grow
      // together. A repeated header adds to neither and yields the earlier position.
      auto [it, added] = index_.try_emplace(ascii::Upper(name), sections_.size());
      if (added) sections_.push_back(Section{std::move(name), {}, {}});
      // Taken anew at every header, because push_back may have moved the sections.
      current = &sections_[it->second];
      continue;
    }
    size_t equals = line.find('=');
    if (equals == std::string_view::npos || current == nullptr) continue;
    std::string key(Strip(line.substr(0, equals)));
    std::string value(Strip(line.substr(equals + 1)));
    // The upper-cased copy is made before key is moved from. A repeated key fails to enter the
    // map, so its value is dropped.
    if (current->index.try_emplace(ascii::Upper(key), current->values.size()).second) {
      current->values.emplace_back(std::move(key), std::move(value));
    }
  }
}

// The pointer leads into sections_, so it must not outlive this object or a change to it.
const TMemIniFile::Section* TMemIniFile::FindSection(std::string_view section) const {
  auto it = index_.find(ascii::Upper(section));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view def) const {
  if (const Section* found = FindSection(section)) {
    auto it = found->index.find(ascii::Upper(key));
    if (it != found->index.end()) return found->values[it->second].second;
  }
  return std::string(def);
}

bool TMemIniFile::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  return found != nullptr && found->index.count(ascii::Upper(key)) != 0;
}

std::vector<std::string> TMemIniFile::Sections() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& section : sections_) names.push_back(section.name);
  return names;
}

const std::string* TMemIniFile::SectionName(std::string_view section) const {
  const Section* found = FindSection(section);
  return found == nullptr ? nullptr : &found->name;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* found = FindSection(section)) {
    for (const auto& value : found->values) keys.push_back(value.first);
  }
  return keys;
}
