// A call that runs on one of the kept threads (Workers) while the caller goes on, and hands
// back what it returned or threw. Get waits for it; a call that no kept thread has taken by
// then runs on the calling thread, so Get never waits for a call that has not started, and a
// call still runs when no thread can be had. Destroying a task, or assigning another to it,
// waits for a call in progress and drops one that has not started.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "src/lines/Workers.h"

template <typename Result>
class WorkerTask {
 public:
  // No call (Valid is false).
  WorkerTask() = default;
  // Starts body. Throws std::bad_alloc when there is no memory for the call.
  explicit WorkerTask(std::function<Result()> body)
      : state_(std::make_unique<State>(std::move(body))) {
    job_ = workers::Start(&State::Run, state_.get());
  }
  WorkerTask(WorkerTask&& other) noexcept
      : state_(std::move(other.state_)), job_(std::exchange(other.job_, nullptr)) {}
  WorkerTask& operator=(WorkerTask&& other) noexcept {
    if (this != &other) {
      Drop();
      state_ = std::move(other.state_);
      job_ = std::exchange(other.job_, nullptr);
    }
    return *this;
  }
  ~WorkerTask() { Drop(); }

  // Whether the task holds a call whose result has not been taken.
  bool Valid() const { return state_ != nullptr; }

  // Waits for the call and returns what it returned, or throws what it threw; the task is
  // then empty. Only while Valid.
  Result Get() {
    workers::Finish(std::exchange(job_, nullptr), true);
    std::unique_ptr<State> state = std::move(state_);
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<Result>) return std::move(*state->value);
  }

 private:
  struct State {
    explicit State(std::function<Result()> b) : body(std::move(b)) {}
    static void Run(void* context) {
      auto* state = static_cast<State*>(context);
      try {
        if constexpr (std::is_void_v<Result>) {
          state->body();
        } else {
          state->value.emplace(state->body());
        }
      } catch (...) {
        state->error = std::current_exception();
      }
    }
    std::function<Result()> body;
    std::optional<std::conditional_t<std::is_void_v<Result>, std::monostate, Result>> value;
    std::exception_ptr error;
  };

  void Drop() {
    if (job_ != nullptr) workers::Finish(std::exchange(job_, nullptr), false);
    state_.reset();
  }

  std::unique_ptr<State> state_;
  workers::Job* job_ = nullptr;
};
