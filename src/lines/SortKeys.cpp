#include "src/lines/SortKeys.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>

#include "platform/system/Exceptions.h"
#include "src/lines/Workers.h"

namespace {

constexpr size_t kBlockBytes = size_t{1} << 20;
constexpr int32_t kLinesPerChunk = 4096;

constexpr size_t kMaxVarint = 5;  // a 32-bit length

// Bytes from to to - 1 of the key, big-endian, zero-padded past its length.
template <typename Word>
Word Prefix(const uint8_t* key, size_t length, size_t from, size_t to) {
  Word prefix = 0;
  for (size_t k = from; k < to; ++k) prefix = (prefix << 8) | (k < length ? key[k] : 0u);
  return prefix;
}

size_t PutVarint(uint8_t* out, size_t value) {
  size_t n = 0;
  for (; value >= 0x80; value >>= 7) out[n++] = static_cast<uint8_t>(value | 0x80);
  out[n++] = static_cast<uint8_t>(value);
  return n;
}

// Hands out key space in large blocks, so there is no allocation per line.
class BlockArena {
 public:
  explicit BlockArena(std::vector<SortKeys::Block>& blocks) : blocks_(blocks) {}
  uint8_t* Free() { return next_; }
  size_t Room() const { return static_cast<size_t>(end_ - next_); }
  void Take(size_t bytes) { next_ += bytes; }
  // A fresh block of at least bytes.
  void Grow(size_t bytes) {
    size_t size = std::max(bytes, kBlockBytes);
    blocks_.emplace_back(size);
    next_ = blocks_.back().data();
    end_ = next_ + size;
  }

 private:
  std::vector<SortKeys::Block>& blocks_;
  uint8_t* next_ = nullptr;
  uint8_t* end_ = nullptr;
};

// True when every line is 7-bit, checked on up to threads threads.
bool AllAscii(int32_t count, const std::function<std::string_view(int32_t)>& line,
              unsigned threads) {
  std::atomic<int32_t> nextChunk{0};
  std::atomic<bool> ascii{true};
  auto work = [&] {
    for (;;) {
      int32_t first = nextChunk.fetch_add(kLinesPerChunk);
      if (first >= count || !ascii.load(std::memory_order_relaxed)) return;
      int32_t last = std::min(count, first + kLinesPerChunk);
      for (int32_t i = first; i < last; ++i) {
        if (!Collator::IsAscii(line(i))) {
          ascii.store(false);
          return;
        }
      }
    }
  };
  unsigned parts = static_cast<unsigned>(
      std::clamp<int64_t>(int64_t{count} / kLinesPerChunk + 1, 1, int64_t{threads}));
  workers::RunParts(parts, [&](unsigned) { work(); });
  return ascii.load();
}

}  // namespace

SortKeys::SortKeys(const Collator& collator, int32_t count,
                   const std::function<std::string_view(int32_t)>& line, unsigned threads)
    : records_(static_cast<size_t>(count)) {
  // One kind of key for all lines, so that every comparison is the collator's.
  ascii_ = collator.HasAsciiKeys() && AllAscii(count, line, threads);
  const bool ascii = ascii_;
  for (unsigned c = 0; c < asciiTable_.size(); ++c) {
    uint8_t rank = c < 0x80 ? collator.AsciiRank(static_cast<unsigned char>(c)) : 0;
    bool ends = c == '\r' || c == '\n' || c == '\0' || c >= 0x80;
    asciiTable_[c] = ends ? kEnd : rank == 0 ? 0 : static_cast<uint8_t>(rank + 1);
  }
  std::atomic<int32_t> nextChunk{0};
  std::mutex mutex;
  std::exception_ptr failure;
  auto work = [&](std::unique_ptr<Collator> own) {
    std::vector<SortKeys::Block> blocks;
    try {
      BlockArena arena(blocks);
      for (;;) {
        int32_t first = nextChunk.fetch_add(kLinesPerChunk);
        if (first >= count) break;
        int32_t last = std::min(count, first + kLinesPerChunk);
        for (int32_t i = first; i < last; ++i) {
          std::string_view text = line(i);
          if (ascii) {
            // The prefix from the first characters that are not ignored; the rest stays in
            // the line.
            const auto* c = reinterpret_cast<const uint8_t*>(text.data());
            const uint8_t* end = c + text.size();
            uint8_t key[kPrefixBytes] = {};
            size_t length = 0;
            for (; c < end && length < kPrefixBytes; ++c) {
              uint8_t b = asciiTable_[*c];
              key[length] = b;
              length += b != 0;
            }
            records_[static_cast<size_t>(i)] = {Prefix<uint64_t>(key, length, 0, 8),
                                                Prefix<uint32_t>(key, length, 8, kPrefixBytes),
                                                static_cast<uint32_t>(i), c};
            continue;
          }
          // The key is made after one byte of room for its length, then all but its first
          // kPrefixBytes bytes move down to follow the length that is written in front of them.
          size_t length;
          if (arena.Room() <= kMaxVarint) arena.Grow(kMaxVarint + 1);
          length = own->SortKey(text, arena.Free() + 1, arena.Room() - kMaxVarint);
          if (length > arena.Room() - kMaxVarint) {
            arena.Grow(length + kMaxVarint);
            own->SortKey(text, arena.Free() + 1, arena.Room() - kMaxVarint);
          }
          uint8_t* item = arena.Free();
          uint8_t* key = item + 1;
          uint64_t prefix = Prefix<uint64_t>(key, length, 0, 8);
          uint32_t prefixTail = Prefix<uint32_t>(key, length, 8, kPrefixBytes);
          uint8_t lengthBytes[kMaxVarint];
          size_t lengthSize = PutVarint(lengthBytes, length);
          size_t rest = length > kPrefixBytes ? length - kPrefixBytes : 0;
          std::memmove(item + lengthSize, key + kPrefixBytes, rest);
          std::memcpy(item, lengthBytes, lengthSize);
          arena.Take(lengthSize + rest);
          records_[static_cast<size_t>(i)] = {prefix, prefixTail, static_cast<uint32_t>(i), item};
        }
      }
    } catch (...) {
      nextChunk.store(count);  // the others stop at their next chunk
      std::lock_guard<std::mutex> lock(mutex);
      if (!failure) failure = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(mutex);
    try {
      for (auto& block : blocks) blocks_.push_back(std::move(block));
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  };

  unsigned wanted =
      std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(count / kLinesPerChunk + 1)));
  blocks_.reserve(64);
  // Each thread works with a collator of its own.
  std::vector<std::unique_ptr<Collator>> own;
  own.reserve(wanted);
  for (unsigned t = 0; t < wanted; ++t) own.push_back(collator.Clone());
  workers::RunParts(wanted, [&](unsigned part) { work(std::move(own[part])); });
  if (failure) std::rethrow_exception(failure);
}
