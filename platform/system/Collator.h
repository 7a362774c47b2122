// Locale-aware comparison of 8-bit lines with letter case ignored: an ICU collator at
// secondary strength (case ignored, accents not) for a collation locale, on lines decoded from
// a code page.
//
// A byte that is not valid in the code page decodes to its own private-use code point,
// U+F700 + byte, so such bytes order by their value and never make different lines equal.
// A line that held such bytes gets, after the ICU key's terminating 0, a map of where they
// stood, so it can never equal a different line that holds those code points legitimately.
// Sort keys compare with memcmp over their full length (a shorter key that is a prefix sorts
// first) exactly as Compare does: a consistent order in which every line equals itself.
//
// Lines of 7-bit bytes have a faster key where it is exact: when the collation gives every
// ASCII character at most one collation element, all of them with the same secondary weight,
// with no contraction among ASCII characters, non-ignorable punctuation, no case level and no
// numeric ordering, such lines order as the sequences of their characters' primary ranks,
// ignorable characters left out. Otherwise HasAsciiKeys is false. The two kinds of key never
// compare with each other: one sort uses one kind.
//
// One instance is used by one thread at a time; Clone gives another thread its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct UCollator;

class Collator {
 public:
  // codePage: the code page the lines are in; locale: an ICU locale name, "" for the root
  // rules. Throws EConvertError when the collator cannot be opened.
  Collator(int codePage, const std::string& locale);
  // For the system code page and the user's collation locale.
  Collator();
  ~Collator();
  Collator(const Collator&) = delete;
  Collator& operator=(const Collator&) = delete;

  std::unique_ptr<Collator> Clone() const;

  // -1, 0 or +1, as a and b sort.
  int Compare(std::string_view a, std::string_view b);
  // Writes the sort key of line into key when it fits in capacity bytes, and returns its
  // length either way. Throws EOutOfMemory when ICU fails.
  size_t SortKey(std::string_view line, uint8_t* key, size_t capacity);
  // True when, for lines whose bytes are all below 0x80, the sequence of AsciiRank of their
  // bytes, zero ranks left out, may stand in for SortKey (compared as CompareKeys does).
  bool HasAsciiKeys() const { return asciiKeys_; }
  // True when every byte of line is below 0x80.
  static bool IsAscii(std::string_view line);
  // The primary rank (1 to 128) of a 7-bit byte; 0 when the character is ignored.
  uint8_t AsciiRank(unsigned char c) const { return asciiRanks_[c & 0x7F]; }
  // memcmp over the full length; the order of Compare.
  static int CompareKeys(const uint8_t* a, size_t aLength, const uint8_t* b, size_t bLength);

  // The user's collation locale from the environment (LC_ALL, else LC_COLLATE, else LANG).
  static std::string UserLocale();
  // The ICU locale for a POSIX locale name: its language_territory part; "" (the root rules)
  // for C, POSIX and the empty name, whose ICU rules would not ignore letter case.
  static std::string IcuLocaleFor(std::string_view localeName);

  class Decoder;

 private:
  // A decoded line: UTF-16 units, and one bit per byte of the line for the bytes that were
  // not valid (empty when all were).
  struct Decoded {
    std::unique_ptr<char16_t[]> units;
    size_t capacity = 0;
    size_t length = 0;
    std::string invalid;
  };

  Collator(int codePage, UCollator* collator);
  // Fills asciiRanks_ and sets asciiKeys_ when the ASCII key is exact for this collator.
  void RankAscii();
  void Decode(std::string_view line, Decoded& out) const;

  int codePage_;
  UCollator* collator_;
  const Decoder* decoder_;  // tables for code pages other than UTF-8; shared, never freed
  bool asciiKeys_ = false;
  std::array<uint8_t, 128> asciiRanks_{};  // 0: ignored
  Decoded first_;
  Decoded second_;
};
