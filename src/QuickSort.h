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
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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

// Runs body(part) for part from 0 to parts - 1, each on its own thread (0 on the calling one,
// and those no thread can be had for too). body must not throw.
template <typename Body>
void RunParts(unsigned parts, const Body& body) {
  std::vector<std::thread> helpers;
  unsigned part = 1;
  try {
    for (; part < parts; ++part) helpers.emplace_back(body, part);
  } catch (const std::system_error&) {
  }
  for (unsigned rest = part; rest < parts; ++rest) body(rest);
  body(0);
  for (std::thread& helper : helpers) helper.join();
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
// first partitions) have their comparisons with the pivot made on several threads. compare
// must not throw.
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
    RunParts(parts, [&](unsigned part) {
      int32_t first = l + static_cast<int32_t>(int64_t{n} * part / parts);
      int32_t last = l + static_cast<int32_t>(int64_t{n} * (part + 1) / parts);
      for (int32_t k = first; k < last; ++k) {
        int c = compare(a[k], a[p]);
        signs[k] = static_cast<int8_t>((c > 0) - (c < 0));
      }
    });
    PartitionBySigns(a, signs.get(), l, r, i, j);
  };
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<std::pair<int32_t, int32_t>> ranges{{0, count - 1}};
  int32_t unfinished = 1;  // ranges handed out or waiting, not yet sorted
  auto offload = [&](int32_t l, int32_t r) {
    if (r - l + 1 <= threshold) return false;
    std::lock_guard<std::mutex> lock(mutex);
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
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads: the same order, only slower
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace quicksort
