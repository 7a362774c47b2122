#include "src/lines/LargeAllocator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>

namespace largememory {
namespace {

constexpr uintptr_t kHugePage = uintptr_t{1} << 21;
constexpr size_t kKeptBlocks = 16;

struct Kept {
  char* start;
  size_t bytes;
};

std::mutex mutex;
size_t inUse = 0;  // blocks handed out and not yet freed
Kept kept[kKeptBlocks];
size_t keptCount = 0;

size_t PageRounded(size_t bytes) {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

void ReleaseKept() {
  for (size_t k = 0; k < keptCount; ++k) munmap(kept[k].start, kept[k].bytes);
  keptCount = 0;
}

void Keep(char* start, size_t bytes) {
  if (keptCount == kKeptBlocks) {
    munmap(start, bytes);
    return;
  }
  kept[keptCount++] = {start, bytes};
}

// Aligned to huge pages and marked for them: touching a fresh block then faults once per
// 2 MiB instead of once per 4 KiB, which is most of the cost of filling it.
void* MapFresh(size_t bytes) {
  const size_t mapped = bytes + kHugePage;
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(p);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(p, aligned - start);
  const size_t tail = start + mapped - (aligned + bytes);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* Map(size_t bytes) {
  bytes = PageRounded(bytes);
  std::lock_guard<std::mutex> lock(mutex);
  // The smallest kept block that fits; what it has over stays kept.
  size_t best = keptCount;
  for (size_t k = 0; k < keptCount; ++k) {
    if (kept[k].bytes >= bytes && (best == keptCount || kept[k].bytes < kept[best].bytes)) best = k;
  }
  if (best < keptCount) {
    Kept block = kept[best];
    kept[best] = kept[--keptCount];
    if (block.bytes > bytes) Keep(block.start + bytes, block.bytes - bytes);
    ++inUse;
    return block.start;
  }
  ReleaseKept();
  void* block = MapFresh(bytes);
  if (block != nullptr) ++inUse;
  return block;
}

void Unmap(void* block, size_t bytes) {
  bytes = PageRounded(bytes);
  std::lock_guard<std::mutex> lock(mutex);
  if (--inUse == 0) {
    munmap(block, bytes);
    ReleaseKept();
    return;
  }
  Keep(static_cast<char*>(block), bytes);
}

}  // namespace largememory
