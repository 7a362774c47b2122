// The sort keys of a list's lines, computed once per line on several threads into one arena
// of large blocks, and freed with this object (or by ReleaseKeys). Ordering records by
// CompareRecords gives the order of the collator's Compare on their lines. When every line is
// 7-bit and the collator has ASCII keys, all keys are those; otherwise all are ICU's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/system/Collator.h"
#include "platform/system/LargeAllocator.h"

class SortKeys {
 public:
  // The key's first kPrefixBytes bytes, zero-padded, live in the record, so that most
  // comparisons never reach the arena.
  static constexpr size_t kPrefixBytes = 12;
  struct Record {
    uint64_t prefix;      // the key's bytes 0 to 7, big-endian
    uint32_t prefixTail;  // its bytes 8 to 11, big-endian
    uint32_t line;        // position of the line before sorting
    const uint8_t* item;  // in the arena: the key's length as a varint, then its bytes after
                          // the first kPrefixBytes, which the prefix holds
  };

  // line(i) gives the line at position i, for i from 0 to count - 1; it is called from
  // several threads at once. Each thread uses its own clone of collator. Throws EOutOfMemory
  // (also for what the collator throws) when memory runs out.
  SortKeys(const Collator& collator, int32_t count,
           const std::function<std::string_view(int32_t)>& line, unsigned threads);

  using Block = std::vector<uint8_t, LargeAllocator<uint8_t>>;
  using RecordArray = std::vector<Record, LargeAllocator<Record>>;

  RecordArray& Records() { return records_; }
  // Frees the keys; CompareRecords must not be used from then on.
  void ReleaseKeys() { blocks_.clear(); }

  // The order of the full keys: memcmp over the shorter length, then the shorter first. Equal
  // prefixes stand for equal first bytes (a shorter key is padded with zeros, which the
  // lengths then tell apart).
  static int CompareRecords(const Record& a, const Record& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    if (a.prefixTail != b.prefixTail) return a.prefixTail < b.prefixTail ? -1 : 1;
    size_t aLength, bLength;
    const uint8_t* aRest = Rest(a.item, aLength);
    const uint8_t* bRest = Rest(b.item, bLength);
    size_t aRestLength = aLength > kPrefixBytes ? aLength - kPrefixBytes : 0;
    size_t bRestLength = bLength > kPrefixBytes ? bLength - kPrefixBytes : 0;
    int r = std::memcmp(aRest, bRest, std::min(aRestLength, bRestLength));
    if (r != 0) return r < 0 ? -1 : 1;
    return aLength < bLength ? -1 : aLength > bLength ? 1 : 0;
  }

 private:
  static const uint8_t* Rest(const uint8_t* item, size_t& length) {
    length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t b = *item++;
      length |= static_cast<size_t>(b & 0x7F) << shift;
      if (b < 0x80) return item;
    }
  }

  RecordArray records_;
  std::vector<Block> blocks_;
};
