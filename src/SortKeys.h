// The sort keys of a list's lines, computed once per line on several threads into one arena
// of large blocks, and freed with this object (or by ReleaseKeys). Ordering records by
// CompareRecords gives the order of the collator's Compare on their lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/system/Collator.h"
#include "platform/system/LargeAllocator.h"

class SortKeys {
 public:
  struct Record {
    uint32_t prefix;      // the key's first 4 bytes, big-endian, zero-padded
    uint32_t line;        // position of the line before sorting
    const uint8_t* item;  // in the arena: the key's length as a varint, then the key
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

  static int CompareRecords(const Record& a, const Record& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    size_t aLength, bLength;
    const uint8_t* aKey = Key(a.item, aLength);
    const uint8_t* bKey = Key(b.item, bLength);
    return Collator::CompareKeys(aKey, aLength, bKey, bLength);
  }

 private:
  static const uint8_t* Key(const uint8_t* item, size_t& length) {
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
