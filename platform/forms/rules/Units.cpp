#include "platform/forms/rules/Units.h"

#include "platform/system/Exceptions.h"

// Runtime error number for an exception object that escapes a unit's start.
constexpr int kRuntimeErrorException = 217;

void TUnitList::Add(TUnit unit) { units_.push_back(std::move(unit)); }

std::optional<TRuntimeError> TUnitList::StartAll() {
  while (started_ < units_.size()) {
    // Counted before it starts, so that a failing unit is shut down with the others.
    TUnit& unit = units_[started_++];
    try {
      if (unit.start) unit.start();
    } catch (...) {
      TRuntimeError error{kRuntimeErrorException, 0};
      try {
        throw;
      } catch (const Exception& e) {
        error.address = reinterpret_cast<uintptr_t>(e.RaiseAddress());
      } catch (...) {
      }
      ShutdownAll();
      return error;
    }
  }
  return std::nullopt;
}

void TUnitList::ShutdownAll() {
  while (started_ > 0) {
    TUnit& unit = units_[--started_];
    try {
      if (unit.stop) unit.stop();
    } catch (...) {
    }
  }
}
