#include "src/lines/Workers.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace workers {

// The parts of one Run, or the one call of a Start (call set), queued until taken.
struct Job {
  Job(void (*r)(void*, unsigned), void (*c)(void*), void* x, unsigned p)
      : run(r), call(c), context(x), parts(p) {}
  void (*run)(void*, unsigned);
  void (*call)(void*);
  void* context;
  unsigned parts;
  unsigned next = 0;  // the first part not taken
  unsigned done = 0;
  Job* later = nullptr;
  std::condition_variable finished;
};

namespace {

constexpr unsigned kMostThreads = 256;

class Pool {
 public:
  void Run(unsigned parts, void (*run)(void*, unsigned), void* context) {
    Job job(run, nullptr, context, parts);
    std::unique_lock<std::mutex> lock(mutex_);
    Queue(job, parts - 1);
    while (job.next < job.parts) Take(job, lock);
    Unlink(job, lock);
  }

  void Start(Job& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    Queue(job, 1);
  }

  void Finish(Job& job, bool run) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (run) {
      while (job.next < job.parts) Take(job, lock);
    } else {
      job.done += job.parts - job.next;
      job.next = job.parts;
    }
    Unlink(job, lock);
  }

 private:
  // Puts job at the end of the queue and asks for helpers threads to take it (Wake).
  void Queue(Job& job, unsigned helpers) {
    Job** end = &jobs_;
    while (*end != nullptr) end = &(*end)->later;
    *end = &job;
    Wake(helpers);
  }

  // Waits until every part of job has run, then takes it out of the queue.
  void Unlink(Job& job, std::unique_lock<std::mutex>& lock) {
    job.finished.wait(lock, [&job] { return job.done == job.parts; });
    Job** at = &jobs_;
    while (*at != &job) at = &(*at)->later;
    *at = job.later;
  }

  // Runs the next part of job; the lock is held before and after, not while it runs.
  static void Take(Job& job, std::unique_lock<std::mutex>& lock) {
    unsigned part = job.next++;
    lock.unlock();
    if (job.call != nullptr) {
      job.call(job.context);
    } else {
      job.run(job.context, part);
    }
    lock.lock();
    if (++job.done == job.parts) job.finished.notify_all();
  }

  Job* Open() const {
    for (Job* job = jobs_; job != nullptr; job = job->later) {
      if (job->next < job->parts) return job;
    }
    return nullptr;
  }

  // Claims up to wanted idle threads, each woken to take what is open, and starts new ones for
  // the rest, as many as the OS gives.
  void Wake(unsigned wanted) {
    const unsigned woken = std::min(wanted, idle_);
    idle_ -= woken;
    claims_ += woken;
    for (unsigned k = 0; k < woken; ++k) ready_.notify_one();
    for (unsigned k = woken; k < wanted && threads_.size() < kMostThreads; ++k) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (...) {
        return;  // as many as there are: the callers run the rest
      }
    }
  }

  // A thread takes what is open until nothing is, then waits idle until it is claimed.
  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      while (Job* job = Open()) Take(*job, lock);
      ++idle_;
      ready_.wait(lock, [this] { return claims_ > 0; });
      --claims_;
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  Job* jobs_ = nullptr;
  std::vector<std::thread> threads_;
  unsigned idle_ = 0;    // waiting and not claimed
  unsigned claims_ = 0;  // claimed and not yet awake
};

// Kept for the life of the program: its threads wait for work until the program ends.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

}  // namespace

void Run(unsigned parts, void (*run)(void*, unsigned), void* context) {
  if (parts <= 1) {
    if (parts == 1) run(context, 0);
    return;
  }
  ThePool().Run(parts, run, context);
}

Job* Start(void (*run)(void*), void* context) {
  Job* job = new Job(nullptr, run, context, 1);
  ThePool().Start(*job);
  return job;
}

void Finish(Job* job, bool run) {
  ThePool().Finish(*job, run);
  delete job;
}

}  // namespace workers
