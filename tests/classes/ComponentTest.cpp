/*
 * Checks that an owner frees its components and forgets one freed earlier, and that components,
 * classes, properties and resources are found by name whatever the letter case. The destructor of
 * Logging appends the component's name to a log kept by the test, so the log shows the order of
 * destruction. Registering a class or resource under a name already in use is expected to replace
 * the earlier one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/system/Resources.h"

namespace {

const TClassInfo& LoggingInfo() {
  static const TClassInfo info = [] {
    TClassInfo i;
    i.className = "TLogging";
    return i;
  }();
  return info;
}

class Logging : public TComponent {
 public:
  Logging(TComponent* owner, std::string name, std::vector<std::string>* log)
      : TComponent(owner), log_(log) {
    SetName(name);
  }
  // Frees its components before logging itself, as a class whose components live inside
  // its own members does.
  ~Logging() override {
    DestroyComponents();
    log_->push_back(Name());
  }
  const TClassInfo& ClassInfo() const override { return LoggingInfo(); }

 private:
  // Not owned. The destructor still writes to it, so each test declares the log before its
  // components.
  std::vector<std::string>* log_;
};

TEST(ComponentTest, OwnerFreesItsComponentsInReverseOrder) {
  std::vector<std::string> log;
  {
    Logging root(nullptr, "Root", &log);
    new Logging(&root, "A", &log);
    auto* b = new Logging(&root, "B", &log);
    // B1 belongs to b, not to root: it goes when b frees its own components, so it is logged after
    // C and just before B.
    new Logging(b, "B1", &log);
    new Logging(&root, "C", &log);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B1", "B", "A", "Root"}));
}

TEST(ComponentTest, FreedComponentLeavesItsOwner) {
  std::vector<std::string> log;
  Logging root(nullptr, "Root", &log);
  auto* a = new Logging(&root, "Alpha", &log);
  new Logging(&root, "Beta", &log);
  EXPECT_EQ(root.FindComponent("ALPHA"), a);
  delete a;
  ASSERT_EQ(root.Components().size(), 1u);
  EXPECT_EQ(root.FindComponent("alpha"), nullptr);
  // An empty name finds nothing, though Beta is still owned.
  EXPECT_EQ(root.FindComponent(""), nullptr);
}

TEST(ComponentTest, ClassesAndPropertiesAreFoundLetterCaseIgnored) {
  TClassInfo base;
  base.className = "TBaseThing";
  base.properties = {{"Left", {}, {}}, {"Font", {}, {}}};
  TClassInfo derived;
  derived.className = "TThing";
  derived.parent = &base;
  derived.properties = {{"Caption", {}, {}}, {"Font", {}, {}}};
  RegisterClass(&derived);

  EXPECT_EQ(FindClass("tthing"), &derived);
  EXPECT_EQ(FindClass("TNoThing"), nullptr);
  EXPECT_EQ(derived.FindProperty("caption"), &derived.properties[0]);
  EXPECT_EQ(derived.FindProperty("LEFT"), &base.properties[0]);
  EXPECT_EQ(derived.FindProperty("Font"), &derived.properties[1]);  // own before inherited
  EXPECT_EQ(derived.FindProperty("Top"), nullptr);

  TClassInfo replacement;
  replacement.className = "TTHING";
  RegisterClass(&replacement);
  EXPECT_EQ(FindClass("TThing"), &replacement);
}

TEST(ComponentTest, ResourcesAreFoundLetterCaseIgnored) {
  static const uint8_t first[] = {1, 2};
  static const uint8_t second[] = {3};
  resources::Register("MyRes", first);
  ASSERT_TRUE(resources::Find("MYRES").has_value());
  // Compares addresses, so the registered bytes must be served in place, not from a copy.
  EXPECT_EQ(resources::Find("myres")->data(), first);
  resources::Register("MYRES", second);
  EXPECT_EQ(resources::Find("MyRes")->size(), 1u);
  EXPECT_FALSE(resources::Find("Other").has_value());
}

}  // namespace
