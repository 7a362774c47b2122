// The sort keys of a list's lines, computed once per line on several threads into one arena
// of blocks, and freed with this object. Sorting records by CompareRecords gives the order of
// the collator's Compare on the lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/system/Collator.h"

class SortKeys {
 public:
  struct Record {
    uint64_t prefix;     // the key's first 8 bytes, big-endian, zero-padded
    const uint8_t* key;  // into the arena
    uint32_t length;     // of the whole key
    uint32_t line;       // position of the line before sorting
  };

  // line(i) gives the line at position i, for i from 0 to count - 1; it is called from
  // several threads at once. Each thread uses its own clone of collator. Throws what
  // the collator throws (EOutOfMemory) and EOutOfMemory when memory runs out.
  SortKeys(const Collator& collator, int32_t count,
           const std::function<std::string_view(int32_t)>& line, unsigned threads);

  std::vector<Record>& Records() { return records_; }
  // Frees the keys; the records' key pointers dangle from then on.
  void ReleaseKeys() { blocks_.clear(); }

  static int CompareRecords(const Record& a, const Record& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    return Collator::CompareKeys(a.key, a.length, b.key, b.length);
  }

 private:
  std::vector<Record> records_;
  std::vector<std::unique_ptr<uint8_t[]>> blocks_;
};
