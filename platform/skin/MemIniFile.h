// An ini text held in memory, read the way the skin's settings text "Options.dat" is read.
//
// Lines end at CR LF, CR or LF and are stripped of surrounding blanks (bytes up to and
// including the space). Empty lines and lines beginning with ";" are skipped. A line of the
// form "[name]" opens the section named by the text between the brackets. In any other line
// that holds "=", the text before the first "=" is the key and the rest its value, both
// stripped; such a line before the first section belongs to no section and is dropped, and a
// line without "=" is no key line. So "=" alone reads as an empty key with an empty value.
//
// Sections and keys are found with ASCII letters compared without regard to case. A section
// header that repeats an earlier one continues that section; of repeated keys in a section
// the first counts. Texts are bytes and are never converted. The value notation of the skin's
// values is in SkinPicture.h and SkinGradient.h.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TMemIniFile {
 public:
  TMemIniFile() = default;
  explicit TMemIniFile(std::string_view text);

  // The value of key in section, or def when either is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // Section names in the order of their first header.
  std::vector<std::string> Sections() const;
  // The keys of a section in the order of their first line; empty for a missing section.
  std::vector<std::string> ReadSection(std::string_view section) const;
  // The name of a section as its first header writes it; null for a missing section.
  const std::string* SectionName(std::string_view section) const;
  // Calls visit(section, key, value) for every value: sections in the order of Sections(),
  // keys in the order of ReadSection. One pass without look-ups, for reading a whole text.
  template <typename Visit>
  void ForEachValue(const Visit& visit) const {
    for (const Section& section : sections_) {
      for (const auto& [key, value] : section.values) visit(section.name, key, value);
    }
  }

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
    std::unordered_map<std::string, size_t> index;  // upper-cased key -> position in values
  };

  const Section* FindSection(std::string_view section) const;

  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> index_;  // upper-cased name -> position in sections_
};
