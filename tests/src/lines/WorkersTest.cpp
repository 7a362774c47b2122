#include "src/lines/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using workers::RunParts;

TEST(Workers, EveryPartRunsOnceAndIsDoneOnReturn) {
  for (unsigned parts : {0u, 1u, 2u, 7u, 300u}) {
    std::vector<std::atomic<int>> runs(parts);
    RunParts(parts, [&](unsigned part) { runs[part].fetch_add(1); });
    for (unsigned part = 0; part < parts; ++part) {
      EXPECT_EQ(runs[part].load(), 1) << part << " of " << parts;
    }
  }
}

TEST(Workers, PartsMayRunPartsAndCallersMayRunAtOnce) {
  // Callers on several threads, each of whose parts runs parts of its own: every inner part
  // runs once and no call waits for ever.
  std::atomic<int> inner{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < 4; ++c) {
    callers.emplace_back([&] {
      for (int round = 0; round < 50; ++round) {
        RunParts(6, [&](unsigned) { RunParts(5, [&](unsigned) { inner.fetch_add(1); }); });
      }
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(inner.load(), 4 * 50 * 6 * 5);
}

TEST(Workers, ThreadsWaitingInsideAPartAreNotCountedOn) {
  // The first part to start runs a call whose parts meet, all four at once; the other parts
  // wait for it meanwhile. Had the waiting threads been counted on, the inner call would get
  // no thread and its parts could not meet. The meeting gives up after 10 s (a watchdog).
  std::atomic<int> started{0};
  std::atomic<int> met{0};
  std::atomic<bool> done{false};
  RunParts(4, [&](unsigned) {
    if (started.fetch_add(1) > 0) {
      while (!done) std::this_thread::yield();
      return;
    }
    std::atomic<int> arrived{0};
    RunParts(4, [&](unsigned) {
      arrived.fetch_add(1);
      for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
           arrived < 4 && std::chrono::steady_clock::now() < end;) {
        std::this_thread::yield();
      }
      if (arrived == 4) met.fetch_add(1);
    });
    done = true;
  });
  EXPECT_EQ(met.load(), 4);
}

}  // namespace
