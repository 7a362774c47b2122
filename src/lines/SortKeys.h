// The sort keys of a list's lines, computed once per line on several threads into one arena
// of large blocks, and freed with this object (or by ReleaseKeys). Ordering records by Compare
// gives the order of the collator's Compare on their lines. When every line is 7-bit and the
// collator has ASCII keys, all keys are those; otherwise all are ICU's.
//
// An ASCII key is one byte per character, so past the prefix it is read from the line itself
// and needs no arena: the byte after each line must end it (CR, LF or NUL, as in a text the
// lines were split from) and kReadPast bytes from that one must be readable.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/system/Collator.h"
#include "src/lines/LargeAllocator.h"

class SortKeys {
 public:
  // The key's first kPrefixBytes bytes, zero-padded, live in the record, so that most
  // comparisons never reach the arena.
  static constexpr size_t kPrefixBytes = 12;
  static constexpr size_t kReadPast = 8;
  struct Record {
    uint64_t prefix;      // the key's bytes 0 to 7, big-endian
    uint32_t prefixTail;  // its bytes 8 to 11, big-endian
    uint32_t line;        // position of the line before sorting
    const uint8_t* item;  // ICU's key: in the arena, the key's length as a varint, then its
                          // bytes after the first kPrefixBytes, which the prefix holds. ASCII
                          // key: in the line, where the characters after the prefix's start
  };

  // line(i) gives the line at position i, for i from 0 to count - 1; it is called from
  // several threads at once. Each thread uses its own clone of collator. Throws EOutOfMemory
  // (also for what the collator throws) when memory runs out.
  SortKeys(const Collator& collator, int32_t count,
           const std::function<std::string_view(int32_t)>& line, unsigned threads);

  using Block = std::vector<uint8_t, LargeAllocator<uint8_t>>;
  using RecordArray = std::vector<Record, LargeAllocator<Record>>;

  RecordArray& Records() { return records_; }
  // Frees the keys; Compare must not be used from then on.
  void ReleaseKeys() { blocks_.clear(); }

  // The order of the full keys: memcmp over the shorter length, then the shorter first. Equal
  // prefixes stand for equal first bytes (a shorter key is padded with zeros, which the
  // lengths then tell apart).
  int Compare(const Record& a, const Record& b) const {
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    if (a.prefixTail != b.prefixTail) return a.prefixTail < b.prefixTail ? -1 : 1;
    return ascii_ ? CompareAsciiRests(a.item, b.item) : CompareRests(a.item, b.item);
  }

 private:
  // Per byte, what an ASCII key holds for it: its rank + 1, 0 when it is ignored, kEnd when
  // it ends a line.
  static constexpr uint8_t kEnd = 1;
  using AsciiTable = std::array<uint8_t, 256>;

  static int CompareRests(const uint8_t* a, const uint8_t* b) {
    size_t aLength, bLength;
    const uint8_t* aRest = Rest(a, aLength);
    const uint8_t* bRest = Rest(b, bLength);
    size_t aRestLength = aLength > kPrefixBytes ? aLength - kPrefixBytes : 0;
    size_t bRestLength = bLength > kPrefixBytes ? bLength - kPrefixBytes : 0;
    int r = std::memcmp(aRest, bRest, std::min(aRestLength, bRestLength));
    if (r != 0) return r < 0 ? -1 : 1;
    return aLength < bLength ? -1 : aLength > bLength ? 1 : 0;
  }

  // The rest of two ASCII keys, from the lines. Equal bytes give equal key bytes, so the lines
  // are first compared a word at a time up to the first byte that differs or ends them.
  int CompareAsciiRests(const uint8_t* a, const uint8_t* b) const {
    for (;;) {
      uint64_t x, y;
      std::memcpy(&x, a, kReadPast);
      std::memcpy(&y, b, kReadPast);
      uint64_t differ = x ^ y;
      uint64_t ends = ZeroBytes(x) | ZeroBytes(x ^ Repeated('\r')) | ZeroBytes(x ^ Repeated('\n'));
      if ((differ | ends) != 0) {
        // Little-endian: the lowest bits are the first bytes.
        unsigned firstDiffer = differ != 0 ? __builtin_ctzll(differ) / 8 : 8;
        unsigned firstEnd = ends != 0 ? __builtin_ctzll(ends) / 8 : 8;
        if (firstEnd < firstDiffer) return 0;  // both lines end there, alike
        a += firstDiffer;
        b += firstDiffer;
        break;
      }
      a += kReadPast;
      b += kReadPast;
    }
    for (;;) {
      uint8_t x, y;
      while ((x = asciiTable_[*a]) == 0) ++a;
      while ((y = asciiTable_[*b]) == 0) ++b;
      if (x != y) return x < y ? -1 : 1;
      if (x == kEnd) return 0;
      ++a;
      ++b;
    }
  }
  static constexpr uint64_t Repeated(char c) {
    return 0x0101010101010101ull * static_cast<unsigned char>(c);
  }
  // The high bit of each byte of word that is 0, exact up to the first such byte.
  static constexpr uint64_t ZeroBytes(uint64_t word) {
    return (word - Repeated(1)) & ~word & Repeated(static_cast<char>(0x80));
  }

  static const uint8_t* Rest(const uint8_t* item, size_t& length) {
    length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t b = *item++;
      length |= static_cast<size_t>(b & 0x7F) << shift;
      if (b < 0x80) return item;
    }
  }

  bool ascii_ = false;
  AsciiTable asciiTable_{};
  RecordArray records_;
  std::vector<Block> blocks_;
};
