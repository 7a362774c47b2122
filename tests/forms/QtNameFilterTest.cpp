/*
 * Checks that a file type's semicolon-separated patterns come out separated by spaces, in
 * parentheses after the description.
 */
#include "platform/forms/QtNameFilter.h"

#include <gtest/gtest.h>

#include "platform/system/CodePage.h"

namespace {

constexpr int kUtf8 = codepage::kUtf8;

TEST(QtNameFilter, ListsTheTypesPatternsBySpacesAfterItsDescription) {
  EXPECT_EQ(QtNameFilter({"Both", "*.txt;*.log"}, kUtf8), "Both (*.txt *.log)");
}

}  // namespace
