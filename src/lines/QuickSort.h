// The line list's quicksort. Its steps decide where items that compare equal end, so they are
// kept exactly: scan up from the left while below the pivot, down from the right while above
// it, exchange (moving the pivot's position along when the pivot item itself is exchanged),
// and repeat; then sort the two disjoint sub-ranges. The scans have no bound tests: they stay
// inside the range because an item compared with itself gives 0 and the order is consistent.
//
// The two sub-ranges are disjoint, so the order in which they are sorted, and on which thread,
// does not change the result: ParallelQuickSort gives exactly QuickSort's order.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "src/lines/Workers.h"

namespace quicksort {

// Partitions a[l..r] as the steps say; returns the sub-ranges (l, j) and (i, r).
template <typename T, typename Compare>
void Partition(T* a, int32_t l, int32_t r, const Compare& compare, int32_t& i, int32_t& j) {
  i = l;
  j = r;
  int32_t p = static_cast<int32_t>((static_cast<uint32_t>(l) + static_cast<uint32_t>(r)) >> 1);
  do {
    while (compare(a[i], a[p]) < 0) ++i;
    while (compare(a[j], a[p]) > 0) --j;
    if (i <= j) {
      std::swap(a[i], a[j]);
      if (p == i) {
        p = j;
      } else if (p == j) {
        p = i;
      }
      ++i;
      --j;
    }
  } while (i <= j);
}

// Partition's steps with every comparison with the pivot item made beforehand: signs[k] is
// the sign of compare(a[k], pivot item) for k in l..r (0 for the pivot item itself), and moves
// with its item. The comparisons of Partition are exactly these, so the result is the same.
template <typename T>
void PartitionBySigns(T* a, int8_t* signs, int32_t l, int32_t r, int32_t& i, int32_t& j) {
  i = l;
  j = r;
  do {
    while (signs[i] < 0) ++i;
    while (signs[j] > 0) --j;
    if (i <= j) {
      std::swap(a[i], a[j]);
      std::swap(signs[i], signs[j]);
      ++i;
      --j;
    }
  } while (i <= j);
}

// Counts of a range's stops kept in blocks of kSignBlock items from its first one: the items
// with a sign of 0 or above stop the scan up, those of 0 or below the scan down.
constexpr int32_t kSignBlock = 4096;
struct Stops {
  std::vector<int32_t> up, down;  // per block
  std::vector<int64_t> upBefore;  // up stops in the blocks before b (b = 0 to blocks)
  std::vector<int64_t> downFrom;  // down stops in block b and those after it
  std::vector<int32_t> order;
  void Resize(int32_t blocks) {
    up.resize(blocks);
    down.resize(blocks);
    upBefore.resize(blocks + 1);
    downFrom.resize(blocks + 1);
    order.resize(blocks);
  }
};

// PartitionBySigns's result, with the exchanges made on up to parts threads; signs stay as
// they are. Call the k-th up stop from the left U(k) and the k-th down stop from the right
// D(k). Before the k-th exchange the items between the scans are still those the scans
// started with, and those beyond were exchanged into place and stop a scan no later, so the
// k-th exchange is that of U(k) and D(k), for every k with U(k) <= D(k): their number K is the
// largest k with k up stops up to some item and k down stops from it on. Where the scans end
// follows from U and D at K and K + 1. stops.up and stops.down hold the range's counts.
template <typename T>
void PartitionBySignsInParts(T* a, const int8_t* signs, int32_t l, int32_t r, Stops& stops,
                             unsigned parts, int32_t& i, int32_t& j) {
  const auto blocks = static_cast<int32_t>(stops.up.size());
  auto blockFirst = [&](int32_t b) { return l + static_cast<int32_t>(int64_t{b} * kSignBlock); };
  auto blockEnd = [&](int32_t b) {
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{l} + int64_t{b + 1} * kSignBlock, int64_t{r} + 1));
  };
  stops.upBefore[0] = 0;
  for (int32_t b = 0; b < blocks; ++b) stops.upBefore[b + 1] = stops.upBefore[b] + stops.up[b];
  stops.downFrom[blocks] = 0;
  for (int32_t b = blocks; b-- > 0;) stops.downFrom[b] = stops.downFrom[b + 1] + stops.down[b];
  // The k-th up stop (from 1); r + 1 when there are fewer.
  auto upStop = [&](int64_t k) {
    if (k > stops.upBefore[blocks]) return r + 1;
    auto b =
        static_cast<int32_t>(std::upper_bound(stops.upBefore.begin(), stops.upBefore.end(), k - 1) -
                             stops.upBefore.begin() - 1);
    int64_t seen = stops.upBefore[b];
    int32_t x = blockFirst(b);
    for (;; ++x) {
      if (signs[x] >= 0 && ++seen == k) return x;
    }
  };
  // The k-th down stop (from 1); l - 1 when there are fewer.
  auto downStop = [&](int64_t k) {
    if (k > stops.downFrom[0]) return l - 1;
    auto b = static_cast<int32_t>(std::partition_point(stops.downFrom.begin(), stops.downFrom.end(),
                                                       [k](int64_t n) { return n >= k; }) -
                                  stops.downFrom.begin() - 1);
    int64_t seen = stops.downFrom[b + 1];
    int32_t x = blockEnd(b) - 1;
    for (;; --x) {
      if (signs[x] <= 0 && ++seen == k) return x;
    }
  };
  // K: within block b, at most min(upBefore[b + 1], downFrom[b]); the blocks are read in
  // the order of that bound while it can beat the best so far.
  auto bound = [&](int32_t b) { return std::min(stops.upBefore[b + 1], stops.downFrom[b]); };
  for (int32_t b = 0; b < blocks; ++b) stops.order[b] = b;
  std::sort(stops.order.begin(), stops.order.end(),
            [&](int32_t x, int32_t y) { return bound(x) > bound(y); });
  int64_t exchanges = 0;
  for (int32_t b : stops.order) {
    if (bound(b) <= exchanges) break;
    int64_t up = stops.upBefore[b];
    int64_t down = stops.downFrom[b];
    for (int32_t x = blockFirst(b); x < blockEnd(b); ++x) {
      up += signs[x] >= 0;
      exchanges = std::max(exchanges, std::min(up, down));
      down -= signs[x] <= 0;
    }
  }
  // The pivot item's sign is 0, so there is at least one exchange. The exchanges go in
  // pieces of kSignBlock or more.
  const int64_t pieces = std::clamp<int64_t>(exchanges / kSignBlock, 1, int64_t{parts} * 4);
  workers::RunShared(parts, static_cast<size_t>(pieces), [&](size_t piece) {
    int64_t first = 1 + exchanges * static_cast<int64_t>(piece) / pieces;
    int64_t last = exchanges * static_cast<int64_t>(piece + 1) / pieces;
    if (first > last) return;
    int32_t x = upStop(first);
    int32_t y = downStop(first);
    for (int64_t k = first;; ++k) {
      std::swap(a[x], a[y]);
      if (k == last) break;
      do ++x;
      while (signs[x] < 0);
      do --y;
      while (signs[y] > 0);
    }
  });
  int32_t lastUp = upStop(exchanges);
  int32_t lastDown = downStop(exchanges);
  i = lastUp + 1;
  j = lastDown - 1;
  if (i <= j) {
    i = std::min(upStop(exchanges + 1), lastDown);
    j = std::max(downStop(exchanges + 1), lastUp);
  }
}

// Sorts a[l..r] with partition(l, r, i, j) partitioning as Partition does. The smaller
// sub-range is sorted first, by recursion (so the depth stays logarithmic), or handed to
// offload when that takes it; the larger one by the loop.
template <typename T, typename Split, typename Offload>
void SortRange(T* a, int32_t l, int32_t r, const Split& partition, const Offload& offload) {
  while (l < r) {
    int32_t i, j;
    partition(l, r, i, j);
    bool leftFirst = j - l < r - i;
    int32_t smallL = leftFirst ? l : i, smallR = leftFirst ? j : r;
    if (smallL < smallR && !offload(smallL, smallR)) {
      SortRange(a, smallL, smallR, partition, offload);
    }
    if (leftFirst) {
      l = i;
    } else {
      r = j;
    }
  }
}

// Sequential sort of a[0..count-1]; compare(x, y) answers below, at or above 0.
template <typename T, typename Compare>
void QuickSort(T* a, int32_t count, const Compare& compare) {
  if (count < 2) return;
  SortRange(
      a, 0, count - 1,
      [&](int32_t l, int32_t r, int32_t& i, int32_t& j) { Partition(a, l, r, compare, i, j); },
      [](int32_t, int32_t) { return false; });
}

// The same order, with sub-ranges of more than threshold items sorted on up to threads
// threads (the calling thread included). The ranges too few to keep every thread busy (the
// first partitions) have their comparisons with the pivot and their exchanges made on several
// threads. compare must not throw.
template <typename T, typename Compare>
void ParallelQuickSort(T* a, int32_t count, const Compare& compare, unsigned threads,
                       int32_t threshold) {
  if (count < 2) return;
  if (threads <= 1 || count <= threshold) {
    QuickSort(a, count, compare);
    return;
  }
  std::unique_ptr<int8_t[]> signs(new (std::nothrow) int8_t[static_cast<size_t>(count)]);
  int32_t wide = std::max(threshold, static_cast<int32_t>(count / threads));
  auto partition = [&](int32_t l, int32_t r, int32_t& i, int32_t& j) {
    int32_t n = r - l + 1;
    if (signs == nullptr || n <= wide) {
      Partition(a, l, r, compare, i, j);
      return;
    }
    int32_t p = static_cast<int32_t>((static_cast<uint32_t>(l) + static_cast<uint32_t>(r)) >> 1);
    unsigned parts = static_cast<unsigned>(
        std::clamp<int64_t>(int64_t{threads} * n / count, 1, int64_t{threads}));
    auto blocks = static_cast<int32_t>((int64_t{n} + kSignBlock - 1) / kSignBlock);
    Stops stops;
    try {
      stops.Resize(blocks);
    } catch (const std::bad_alloc&) {
      Partition(a, l, r, compare, i, j);
      return;
    }
    workers::RunShared(parts, static_cast<size_t>(blocks), [&](size_t block) {
      auto b = static_cast<int32_t>(block);
      int32_t first = l + static_cast<int32_t>(int64_t{b} * kSignBlock);
      int32_t last =
          static_cast<int32_t>(std::min<int64_t>(int64_t{first} + kSignBlock, int64_t{r} + 1));
      int32_t up = 0, down = 0;
      for (int32_t k = first; k < last; ++k) {
        int c = compare(a[k], a[p]);
        auto sign = static_cast<int8_t>((c > 0) - (c < 0));
        signs[k] = sign;
        up += sign >= 0;
        down += sign <= 0;
      }
      stops.up[b] = up;
      stops.down[b] = down;
    });
    if (parts == 1) {
      PartitionBySigns(a, signs.get(), l, r, i, j);
    } else {
      PartitionBySignsInParts(a, signs.get(), l, r, stops, parts, i, j);
    }
  };
  std::mutex mutex;
  std::condition_variable wake;
  // Room for the waiting ranges is made beforehand: a thread that finds it full sorts the range
  // itself, so no thread allocates.
  std::vector<std::pair<int32_t, int32_t>> ranges;
  ranges.reserve(64 * size_t{threads});
  ranges.emplace_back(0, count - 1);
  int32_t unfinished = 1;  // ranges handed out or waiting, not yet sorted
  auto offload = [&](int32_t l, int32_t r) {
    if (r - l + 1 <= threshold) return false;
    std::lock_guard<std::mutex> lock(mutex);
    if (ranges.size() == ranges.capacity()) return false;
    ranges.emplace_back(l, r);
    ++unfinished;
    wake.notify_one();
    return true;
  };
  auto work = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return !ranges.empty() || unfinished == 0; });
      if (ranges.empty()) return;
      auto [l, r] = ranges.back();
      ranges.pop_back();
      lock.unlock();
      SortRange(a, l, r, partition, offload);
      lock.lock();
      if (--unfinished == 0) wake.notify_all();
    }
  };
  // The calling thread and kept ones take ranges until every range is sorted; with fewer
  // threads (none to spare) the order is the same, only slower, and a part that starts once
  // every range is sorted finds none.
  workers::RunParts(threads, [&](unsigned) { work(); });
}

}  // namespace quicksort
