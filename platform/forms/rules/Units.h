// The platform's units: each starts in the order added and shuts down in reverse order. A
// unit that fails to start is a runtime error: the units started so far, the failing one
// included, are shut down at once, and the caller reports the error and ends the process.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TUnit {
  std::string name;
  std::function<void()> start;  // may raise; empty for a unit with nothing to start
  std::function<void()> stop;   // must tolerate a start that failed half-way; may be empty
};

// What a failed start leaves for the report: the runtime error number (217 for an exception
// object) and the address where the exception was raised (0 when unknown).
struct TRuntimeError {
  int code = 0;
  uintptr_t address = 0;
};

class TUnitList {
 public:
  void Add(TUnit unit);
  // Starts every unit not yet started, in order. On a failure the started units are shut
  // down in reverse order and the error is returned; nothing is shown here.
  std::optional<TRuntimeError> StartAll();
  // Shuts every started unit down in reverse order, each once; a stop that raises is passed
  // over so that the others still run.
  void ShutdownAll();
  size_t Started() const { return started_; }

 private:
  std::vector<TUnit> units_;
  size_t started_ = 0;
};
