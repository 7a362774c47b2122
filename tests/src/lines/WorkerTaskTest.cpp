/*
 * Checks that WorkerTask runs a call on a thread other than the caller's and hands its result or
 * exception over through Get, after which the task is no longer valid. Destroying a task or
 * assigning over it must block until its running call has ended.
 */
#include "src/lines/WorkerTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Waits until flag is set, for 10 s at the most; a watchdog, not a measure.
bool WaitFor(const std::atomic<bool>& flag) {
  // The steady clock keeps the limit right even if the system time is changed meanwhile.
  for (auto end = std::chrono::steady_clock::now() + 10s; !flag;) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(WorkerTask, HandsBackWhatTheCallReturnedOrThrew) {
  WorkerTask<std::unique_ptr<std::string>> text([] { return std::make_unique<std::string>("x"); });
  ASSERT_TRUE(text.Valid());
  EXPECT_EQ(*text.Get(), "x");
  EXPECT_FALSE(text.Valid());

  WorkerTask<void> failing([] { throw std::runtime_error("disk full"); });
  EXPECT_THROW(failing.Get(), std::runtime_error);
  EXPECT_FALSE(failing.Valid());
}

TEST(WorkerTask, RunsOnAKeptThreadWhileTheCallerGoesOn) {
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> ran{false};
  WorkerTask<std::thread::id> task([&] {
    ran = true;
    return std::this_thread::get_id();
  });
  // Waiting before Get shows that the call starts by itself; a task that ran only when asked for
  // its result would fail here.
  EXPECT_TRUE(WaitFor(ran));
  EXPECT_NE(task.Get(), caller);
}

TEST(WorkerTask, DestroyingOrReplacingATaskWaitsForItsCall) {
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  auto slow = [&] {
    started = true;
    std::this_thread::sleep_for(20ms);
    finished = true;
  };
  {
    WorkerTask<void> task(slow);
    // The call must be under way before the block ends, or the check after it would not show a
    // wait for a running call.
    ASSERT_TRUE(WaitFor(started));
  }
  EXPECT_TRUE(finished);

  started = finished = false;
  WorkerTask<void> task(slow);
  ASSERT_TRUE(WaitFor(started));
  // The old call must have ended once the assignment returns, so finished is checked before Get.
  task = WorkerTask<void>([] {});
  EXPECT_TRUE(finished);
  task.Get();
}

}  // namespace
