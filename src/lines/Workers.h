// Threads kept for the parts of a job that run side by side, and for calls that run while
// their caller goes on, so that each step does not start and end threads of its own (which
// costs the OS a stack and its pages every time). The only threads of the engine are these.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace workers {

// Runs run(context, part) for part from 0 to parts - 1 on the kept threads and the calling
// one, and returns when every part has run. Each call asks for parts - 1 threads: idle kept
// ones, else new ones, as far as the OS gives them, so a thread that is busy elsewhere (or
// waits inside a part) is not counted on. The caller runs whatever part no kept thread has
// taken, so a part may itself call Run, and a call never waits for a part that has not
// started. run must not throw.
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

// A call handed to the kept threads by Start, until Finish.
struct Job;

// Hands run(context) to a kept thread (an idle one, else a new one) and returns at once. When
// no thread can be had, the call waits for Finish. Every job goes to Finish once. Throws
// std::bad_alloc when there is no memory for the job. run must not throw.
Job* Start(void (*run)(void* context), void* context);

// Returns once the started call has run, and frees the job. A call that no kept thread has
// taken yet runs on the calling thread when run is true, and is dropped otherwise; one that
// has been taken is waited for.
void Finish(Job* job, bool run);

}  // namespace workers
