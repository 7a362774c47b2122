#include "platform/forms/rules/PanelText.h"

#include <gtest/gtest.h>

#include "platform/system/CodePage.h"

namespace {

// Measured one pixel per byte, so "..." is 3 wide.
int Bytes(const std::string& text) { return static_cast<int>(text.size()); }

TEST(FitPanelText, ShortensByTheCharactersOfTheCodePage) {
  // Under UTF-8 0xF8 and the continuation bytes after it are one character each; under 936
  // 0xF8 0x80 is one and the other 0x80s stand alone.
  const std::string text = "ab\xF8\x80\x80\x80z";
  EXPECT_EQ(FitPanelText(text, 6, Bytes, codepage::kUtf8), "ab\xF8...");
  EXPECT_EQ(FitPanelText(text, 6, Bytes, codepage::kGbk), "ab...");
}

}  // namespace
