// Threads kept for the parts of a job that run side by side, so that each step does not start
// and end threads of its own (which costs the OS a stack and its pages every time).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace workers {

// Runs run(context, part) for part from 0 to parts - 1 on the kept threads and the calling
// one, and returns when every part has run. Threads are added as calls ask for more, as far
// as the OS gives them. The caller runs whatever part no kept thread has taken, so a part may
// itself call Run, and a call never waits for a part that has not started. run must not throw.
void Run(unsigned parts, void (*run)(void* context, unsigned part), void* context);

// Runs body(part) for part from 0 to parts - 1 side by side, on kept threads and the calling
// one (Run). body must not throw.
template <typename Body>
void RunParts(unsigned parts, const Body& body) {
  Run(
      parts, [](void* context, unsigned part) { (*static_cast<const Body*>(context))(part); },
      const_cast<void*>(static_cast<const void*>(&body)));
}

// Runs body(k) for k from 0 to count - 1 on up to parts threads, each taking the next k when
// done with its last, so that a thread that is held up keeps back no more than one k.
template <typename Body>
void RunShared(unsigned parts, size_t count, const Body& body) {
  std::atomic<size_t> next{0};
  RunParts(static_cast<unsigned>(std::min<size_t>(parts, count)), [&](unsigned) {
    for (size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < count;) body(k);
  });
}

}  // namespace workers
