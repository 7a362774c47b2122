/*
 * Compares each parallel route through quicksort with a sequential one and demands the same
 * permutation, not merely sorted keys. Items keep their starting index, so two results agree only
 * if equal keys also ended in the same order. The partition test derives signs, runs
 * PartitionBySigns once for the expected order and end indexes, then repeats the work in 2, 3 and
 * 8 parts. The sorting test holds QuickSort and ParallelQuickSort against ReferenceSort. Inputs
 * come from seeds based on n, so a failure repeats.
 */
#include "src/lines/QuickSort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// An item that compares by key alone and remembers where it started, so that two orders of
// equal keys tell apart.
struct Item {
  int key;
  int32_t origin;
};

// Subtracting the two comparisons gives -1, 0 or 1 and cannot overflow, as a.key - b.key could for
// keys far apart.
int CompareKeys(const Item& a, const Item& b) { return (a.key > b.key) - (a.key < b.key); }

std::vector<Item> Items(const std::vector<int>& keys) {
  std::vector<Item> items;
  for (size_t k = 0; k < keys.size(); ++k) items.push_back({keys[k], static_cast<int32_t>(k)});
  return items;
}

std::vector<int32_t> Origins(const std::vector<Item>& items) {
  std::vector<int32_t> origins;
  for (const Item& item : items) origins.push_back(item.origin);
  return origins;
}

// Keys of a few shapes that decide where the scans meet: many ties, runs, one side empty.
std::vector<std::pair<std::string, std::vector<int>>> KeySets(int32_t n, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::pair<std::string, std::vector<int>>> sets;
  // Calls key for k = 0 to n - 1 in order. The random shapes share one generator, so moving or
  // adding such a shape changes the keys of those after it.
  auto add = [&](const std::string& name, auto key) {
    std::vector<int> keys;
    for (int32_t k = 0; k < n; ++k) keys.push_back(key(k));
    sets.emplace_back(name, std::move(keys));
  };
  add("random", [&](int32_t) { return static_cast<int>(random() % 1000000); });
  add("three keys", [&](int32_t) { return static_cast<int>(random() % 3); });
  add("all equal", [](int32_t) { return 7; });
  add("ascending", [](int32_t k) { return k; });
  add("descending", [n](int32_t k) { return n - k; });
  // Puts every large key before every small one: for n = 17 the first 8 keys are 1 and the other 9
  // are 0.
  add("two halves", [n](int32_t k) { return k < n / 2 ? 1 : 0; });
  // Item 12000 lies in run 2 and gets key 20 or 21. With 5000 items or fewer there is one run, so
  // the keys are just 0 and 1.
  add("runs", [&](int32_t k) { return static_cast<int>((k / 5000) % 4) * 10 + int(random() % 2); });
  return sets;
}

// The signs of keys against the middle item, as the sort makes them (the pivot's own is 0),
// and signs drawn at random with one side or the other far more common.
std::vector<std::pair<std::string, std::vector<int8_t>>> SignSets(int32_t n) {
  std::vector<std::pair<std::string, std::vector<int8_t>>> sets;
  // The same middle as (l + r) / 2 in ReferenceSort for l = 0 and r = n - 1; 4096 items give 2047.
  int32_t p = (n - 1) / 2;
  for (auto& [name, keys] : KeySets(n, static_cast<uint32_t>(n))) {
    std::vector<int8_t> signs;
    for (int key : keys) signs.push_back(static_cast<int8_t>((key > keys[p]) - (key < keys[p])));
    sets.emplace_back(name, std::move(signs));
  }
  std::mt19937 random(static_cast<uint32_t>(n) + 1);
  struct Mix {
    const char* name;
    int below, equal;  // out of 100; the rest above
  };
  for (Mix mix : {Mix{"mostly below", 90, 5}, Mix{"mostly above", 5, 5}, Mix{"even", 45, 10}}) {
    std::vector<int8_t> signs;
    for (int32_t k = 0; k < n; ++k) {
      int draw = static_cast<int>(random() % 100);
      // For "mostly below", draws 0 to 89 give -1, 90 to 94 give 0 and 95 to 99 give 1.
      signs.push_back(static_cast<int8_t>(draw < mix.below               ? -1
                                          : draw < mix.below + mix.equal ? 0
                                                                         : 1));
    }
    // The pivot equals itself, and its 0 guarantees a stop for both directions. Without it, two
    // items could both draw -1 and leave no sign >= 0.
    signs[p] = 0;
    sets.emplace_back(mix.name, std::move(signs));
  }
  return sets;
}

TEST(QuickSort, ExchangesOnSeveralThreadsPartitionAsOneScan) {
  for (int32_t n : {2, 3, 17, 4096, 4097, 70001}) {
    for (auto& [name, signs] : SignSets(n)) {
      std::vector<int> keys(signs.begin(), signs.end());
      std::vector<Item> expected = Items(keys);
      // A copy, so that signs stays as it was for the counts and the runs in parts below.
      std::vector<int8_t> scanned = signs;
      int32_t ei, ej;
      quicksort::PartitionBySigns(expected.data(), scanned.data(), 0, n - 1, ei, ej);
      for (unsigned parts : {2u, 3u, 8u}) {
        std::vector<Item> items = Items(keys);
        quicksort::Stops stops;
        // Rounded up, so a last block that is only partly filled has counters too and k /
        // kSignBlock stays in range for the last item.
        stops.Resize(static_cast<int32_t>((n + quicksort::kSignBlock - 1) / quicksort::kSignBlock));
        for (int32_t k = 0; k < n; ++k) {
          // A 0 counts on both sides, because an item equal to the pivot stops either scan: signs
          // -1, 0, 1 in one block add 2 to up and 2 to down.
          stops.up[k / quicksort::kSignBlock] += signs[k] >= 0;
          stops.down[k / quicksort::kSignBlock] += signs[k] <= 0;
        }
        int32_t i, j;
        quicksort::PartitionBySignsInParts(items.data(), signs.data(), 0, n - 1, stops, parts, i,
                                           j);
        SCOPED_TRACE(name + ", " + std::to_string(n) + " items in " + std::to_string(parts));
        EXPECT_EQ(i, ei);
        EXPECT_EQ(j, ej);
        EXPECT_EQ(Origins(items), Origins(expected));
      }
    }
  }
}

// The steps one comparison at a time, as plainly as they are said.
void ReferenceSort(std::vector<Item>& a, int32_t l, int32_t r) {
  // p is an index and not a copy of the pivot, so it has to follow the pivot item whenever a swap
  // moves it.
  int32_t i = l, j = r, p = (l + r) / 2;
  do {
    while (CompareKeys(a[i], a[p]) < 0) ++i;
    while (CompareKeys(a[j], a[p]) > 0) --j;
    if (i <= j) {
      std::swap(a[i], a[j]);
      // Keys 2 1 3 start with p = 1; the scans stop at i = 0 and j = 1, the swap brings key 1 to
      // index 0, and p becomes 0. The else matters: two separate ifs would set p to j and then
      // straight back to i.
      if (p == i) {
        p = j;
      } else if (p == j) {
        p = i;
      }
      ++i;
      --j;
    }
  } while (i <= j);
  // Here j < i, so the two ranges do not overlap, and a range of fewer than two items ends the
  // recursion.
  if (l < j) ReferenceSort(a, l, j);
  if (i < r) ReferenceSort(a, i, r);
}

TEST(QuickSort, EveryWayOfSortingGivesTheOrderOfThePlainSteps) {
  for (int32_t n : {300, 1000, 200000}) {
    for (auto& [name, keys] : KeySets(n, static_cast<uint32_t>(n) + 5)) {
      std::vector<Item> expected = Items(keys);
      ReferenceSort(expected, 0, n - 1);
      std::vector<Item> sequential = Items(keys);
      quicksort::QuickSort(sequential.data(), n, CompareKeys);
      EXPECT_EQ(Origins(sequential), Origins(expected)) << name << ", " << n << " items";
      for (unsigned threads : {2u, 5u, 8u}) {
        std::vector<Item> items = Items(keys);
        quicksort::ParallelQuickSort(items.data(), n, CompareKeys, threads, 64);
        EXPECT_EQ(Origins(items), Origins(expected))
            << name << ", " << n << " items on " << threads << " threads";
      }
    }
  }
}

}  // namespace
