/*
 * Checks the order in which a unit list starts and shuts down its units, and what it reports when
 * a start fails. Units made by the log append an event as they start or stop, so each test can
 * compare the whole sequence at once. Failures are raised from the start functions, and the
 * returned error's code and address are then examined.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/rules/Units.h"
#include "platform/system/Exceptions.h"

namespace {

// Its address marks this module for the dladdr comparison below.
void ThisModule() {}

struct UnitLog {
  std::vector<std::string> events;
  // The functions keep a pointer to the log, so it must outlive the list. A failing start is
  // logged before it throws.
  TUnit Unit(const std::string& name, bool fails = false) {
    return {name,
            [this, name, fails] {
              events.push_back("start " + name);
              if (fails) throw EReadError("cannot start " + name);
            },
            [this, name] { events.push_back("stop " + name); }};
  }
};

TEST(UnitList, StartsInOrderAndShutsDownInReverseOnce) {
  UnitLog log;
  TUnitList units;
  units.Add(log.Unit("System"));
  units.Add(log.Unit("Forms"));
  // Empty start and stop functions are allowed and leave no event.
  units.Add({"Quiet", {}, {}});
  units.Add(log.Unit("Skin"));
  EXPECT_FALSE(units.StartAll().has_value());
  units.ShutdownAll();
  units.ShutdownAll();
  EXPECT_EQ(log.events, (std::vector<std::string>{"start System", "start Forms", "start Skin",
                                                  "stop Skin", "stop Forms", "stop System"}));
}

TEST(UnitList, FailingUnitShutsDownWhatStartedItselfIncludedAndReports217) {
  UnitLog log;
  TUnitList units;
  units.Add(log.Unit("System"));
  units.Add(log.Unit("Forms"));
  units.Add(log.Unit("Broken", true));
  // Follows the failing unit, so it is neither started nor stopped.
  units.Add(log.Unit("Never"));
  const std::optional<TRuntimeError> error = units.StartAll();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, 217);
  EXPECT_EQ(log.events, (std::vector<std::string>{"start System", "start Forms", "start Broken",
                                                  "stop Broken", "stop Forms", "stop System"}));
  EXPECT_EQ(units.Started(), 0u);
  // The address lies in this program, where the exception was raised.
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(error->address), &info), 0);
  Dl_info self{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&ThisModule), &self), 0);
  // Equal load bases mean that both addresses lie in the same loaded module.
  EXPECT_EQ(info.dli_fbase, self.dli_fbase);
}

// C throws an int, so no address is reported. Shutdown then runs C, B, A; B's stop throws, yet A
// is still stopped.
TEST(UnitList, NonExceptionFailureHasNoAddressAndAStopThatRaisesIsPassedOver) {
  std::vector<std::string> events;
  TUnitList units;
  units.Add({"A", [] {}, [&] { events.push_back("stop A"); }});
  units.Add({"B", [] {}, [] { throw 1; }});
  units.Add({"C", [] { throw 42; }, [&] { events.push_back("stop C"); }});
  const std::optional<TRuntimeError> error = units.StartAll();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, 217);
  EXPECT_EQ(error->address, 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"stop C", "stop A"}));
}

}  // namespace
