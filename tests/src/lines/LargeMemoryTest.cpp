/*
 * Checks that largememory hands freed address space out again and that blocks in use share no
 * bytes. One test pins the exact addresses that a freed block yields when it is split in two; the
 * other runs a seeded random sequence of Map and Unmap and tests fill bytes. Each Unmap gets the
 * same size as its Map.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "src/lines/LargeAllocator.h"

namespace {

constexpr size_t kMiB = size_t{1} << 20;

TEST(LargeMemory, AFreedBlockServesALaterOneThatFits) {
  void* held = largememory::Map(3 * kMiB);  // keeps blocks from going back to the OS
  void* freed = largememory::Map(8 * kMiB);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(freed, nullptr);
  largememory::Unmap(freed, 8 * kMiB);
  void* first = largememory::Map(4 * kMiB);
  void* second = largememory::Map(4 * kMiB);
  // The 8 MiB gap is used from its low end: the first 4 MiB start at freed, the second follow
  // directly, and nothing is left over.
  EXPECT_EQ(first, freed);
  EXPECT_EQ(second, static_cast<char*>(freed) + 4 * kMiB);
  largememory::Unmap(first, 4 * kMiB);
  largememory::Unmap(second, 4 * kMiB);
  largememory::Unmap(held, 3 * kMiB);
}

TEST(LargeMemory, BlocksInUseNeverOverlap) {
  // Blocks of many sizes taken and freed in random order, each filled with its own byte and
  // checked before it is freed.
  std::mt19937 random(3);
  struct Block {
    unsigned char* start;
    size_t bytes;
    unsigned char fill;
  };
  std::vector<Block> blocks;
  auto check = [](const Block& b) {
    // A stride just under 4096 samples each 4 KiB page; the last byte is checked apart because the
    // stride can step over it.
    for (size_t k = 0; k < b.bytes; k += 4093) ASSERT_EQ(b.start[k], b.fill) << k;
    ASSERT_EQ(b.start[b.bytes - 1], b.fill);
  };
  for (int step = 0; step < 400; ++step) {
    if (blocks.size() < 12 && (blocks.empty() || random() % 2 == 0)) {
      size_t bytes = kMiB + random() % (6 * kMiB);
      auto* start = static_cast<unsigned char*>(largememory::Map(bytes));
      ASSERT_NE(start, nullptr);
      auto fill = static_cast<unsigned char>(step);
      std::memset(start, fill, bytes);
      blocks.push_back({start, bytes, fill});
    } else {
      size_t k = random() % blocks.size();
      check(blocks[k]);
      largememory::Unmap(blocks[k].start, blocks[k].bytes);
      blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(k));
    }
    for (const Block& b : blocks) check(b);
  }
  for (const Block& b : blocks) largememory::Unmap(b.start, b.bytes);
}

}  // namespace
