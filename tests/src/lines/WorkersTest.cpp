#include "src/lines/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
