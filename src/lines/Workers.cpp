#include "src/lines/Workers.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace workers {
namespace {

constexpr unsigned kMostThreads = 256;

struct Job {
  Job(void (*r)(void*, unsigned), void* c, unsigned p) : run(r), context(c), parts(p) {}
  void (*run)(void*, unsigned);
  void* context;
  unsigned parts;
  unsigned next = 0;  // the first part not taken
  unsigned done = 0;
  Job* later = nullptr;
  std::condition_variable finished;
};

class Pool {
 public:
  void Run(unsigned parts, void (*run)(void*, unsigned), void* context) {
    Job job(run, context, parts);
    std::unique_lock<std::mutex> lock(mutex_);
    Grow(parts - 1);
    Job** end = &jobs_;
    while (*end != nullptr) end = &(*end)->later;
    *end = &job;
    for (unsigned k = 1; k < parts; ++k) ready_.notify_one();
    while (job.next < job.parts) Take(job, lock);
    job.finished.wait(lock, [&job] { return job.done == job.parts; });
    Job** at = &jobs_;
    while (*at != &job) at = &(*at)->later;
    *at = job.later;
  }

 private:
  // Runs the next part of job; the lock is held before and after, not while it runs.
  static void Take(Job& job, std::unique_lock<std::mutex>& lock) {
    unsigned part = job.next++;
    lock.unlock();
    job.run(job.context, part);
    lock.lock();
    if (++job.done == job.parts) job.finished.notify_all();
  }

  Job* Open() const {
    for (Job* job = jobs_; job != nullptr; job = job->later) {
      if (job->next < job->parts) return job;
    }
    return nullptr;
  }

  void Grow(unsigned wanted) {
    while (threads_.size() < wanted && threads_.size() < kMostThreads) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (...) {
        return;  // as many as there are: the callers run the rest
      }
    }
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ready_.wait(lock, [this] { return Open() != nullptr; });
      Take(*Open(), lock);
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  Job* jobs_ = nullptr;
  std::vector<std::thread> threads_;
};

}  // namespace

void Run(unsigned parts, void (*run)(void*, unsigned), void* context) {
  if (parts <= 1) {
    if (parts == 1) run(context, 0);
    return;
  }
  // Kept for the life of the program: its threads wait for work until the program ends.
  static Pool* pool = new Pool;
  pool->Run(parts, run, context);
}

}  // namespace workers
