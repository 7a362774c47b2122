/*
 * Checks how a code page is chosen from a locale name or the environment, and how text is
 * converted between code pages. Most tests run a table of cases and name the failing one in the
 * message. The code page set by SetSystemCodePage outlasts a test, so a test that sets it has to
 * reset it with 0. Changes to the environment are undone by ScopedEnv.
 */
#include "platform/system/CodePage.h"

#include <gtest/gtest.h>

#include "platform/system/Exceptions.h"
#include "tests/support/ScopedEnv.h"

namespace {

using codepage::kGbk;
using codepage::kUtf8;
using codepage::kWestern;

// Spelling variants of a codeset must agree, and a modifier such as "@euro" must not matter. The
// "en_US" case depends on the machine: it needs that locale installed with a Western codeset.
TEST(CodePage, LocaleNamesGiveTheirCodePage) {
  struct Case {
    const char* locale;
    int codePage;
  } cases[] = {
      {"zh_CN.GBK", kGbk},
      {"zh_CN.gb18030", kGbk},
      {"zh_CN.GB2312", kGbk},
      {"en_US.UTF-8", kUtf8},
      {"en_US.utf8", kUtf8},
      {"C.UTF-8", kUtf8},
      {"de_DE.ISO-8859-1", kWestern},
      {"de_DE.CP1252", kWestern},
      {"de_DE.ISO-8859-1@euro", kWestern},
      {"ru_RU.KOI8-R", kUtf8},  // outside the list: the file-name encoding
      {"C", kUtf8},
      {"POSIX", kUtf8},
      {"", kUtf8},
      // No codeset in the name: the installed locale's own; one not installed: UTF-8.
      {"en_US", kWestern},
      {"xx_NOWHERE", kUtf8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codepage::CodePageForLocale(c.locale), c.codePage) << c.locale;
  }
}

// LC_ALL wins over LC_CTYPE, and LC_CTYPE over LANG. With none of them set the result is UTF-8.
TEST(CodePage, EnvironmentIsReadInPosixOrder) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    int codePage;
  } cases[] = {
      {"de_DE.ISO-8859-1", "zh_CN.GBK", "en_US.UTF-8", kWestern},
      {"", "zh_CN.GBK", "en_US.UTF-8", kGbk},  // empty counts as unset
      {nullptr, nullptr, "zh_CN.GB18030", kGbk},
      {nullptr, nullptr, nullptr, kUtf8},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so the variables are back to their old values before the next one;
    // a null entry unsets its variable.
    ScopedEnv env{{"LC_ALL", c.lcAll}, {"LC_CTYPE", c.lcCtype}, {"LANG", c.lang}};
    EXPECT_EQ(codepage::LocaleCodePage(), c.codePage)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST(CodePage, OverrideAndReset) {
  // Read before the override, to have something to compare with after the reset.
  int fromLocale = codepage::SystemCodePage();
  codepage::SetSystemCodePage(kGbk);
  EXPECT_EQ(codepage::SystemCodePage(), kGbk);
  codepage::SetSystemCodePage(0);
  EXPECT_EQ(codepage::SystemCodePage(), fromLocale);
}

// Lead bytes run from 0x81 to 0xFE, and both ends are tested with their outer neighbours. A
// backslash must never count as one, or path separators would be swallowed.
TEST(CodePage, LeadBytesOnlyUnderGbk) {
  EXPECT_TRUE(codepage::IsLeadByte(kGbk, 0x81));
  EXPECT_TRUE(codepage::IsLeadByte(kGbk, 0xFE));
  EXPECT_FALSE(codepage::IsLeadByte(kGbk, 0x80));
  EXPECT_FALSE(codepage::IsLeadByte(kGbk, 0xFF));
  EXPECT_FALSE(codepage::IsLeadByte(kGbk, '\\'));
  EXPECT_FALSE(codepage::IsLeadByte(kUtf8, 0xD5));
  EXPECT_FALSE(codepage::IsLeadByte(kWestern, 0xD5));
}

// A character the target lacks becomes a single "?", however many bytes it had: the emoji's four
// bytes give one. With equal code pages even invalid bytes pass through unchanged.
TEST(CodePage, ConvertsBetweenCodePages) {
  struct Case {
    const char* name;
    std::string text;
    int from;
    int to;
    std::string expected;
  } cases[] = {
      {"Han to GBK", "\xE4\xB8\xAD\xE6\x96\x87", kUtf8, kGbk, "\xD6\xD0\xCE\xC4"},
      {"GBK to Han", "\xD6\xD0\xCE\xC4", kGbk, kUtf8, "\xE4\xB8\xAD\xE6\x96\x87"},
      {"GBK euro byte", "\x80", kGbk, kUtf8, "\xE2\x82\xAC"},
      {"Latin to 1252", "caf\xC3\xA9", kUtf8, kWestern, "caf\xE9"},
      {"1252 to Latin", "\x80", kWestern, kUtf8, "\xE2\x82\xAC"},
      {"Han lacking in 1252",
       "a\xE4\xB8\xAD"
       "b",
       kUtf8, kWestern, "a?b"},
      {"emoji lacking in GBK", "\xF0\x9F\x98\x80", kUtf8, kGbk, "?"},
      {"invalid UTF-8 byte",
       "a\xFF"
       "b",
       kUtf8, kGbk, "a?b"},  // U+FFFD, lacking in GBK
      {"same code page untouched", "\xFF\xFE", kUtf8, kUtf8, "\xFF\xFE"},
      {"empty", "", kGbk, kUtf8, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codepage::Convert(c.text, c.from, c.to), c.expected) << c.name;
  }
  EXPECT_EQ(codepage::ToUtf16("a\xFF", kUtf8), std::u16string(u"a\uFFFD"));
  EXPECT_EQ(codepage::FromUtf16(u"\u4E2D", kGbk), "\xD6\xD0");
  // An unknown code page is an error even for plain ASCII text.
  EXPECT_THROW(codepage::Convert("x", 99999, kUtf8), EConvertError);
}

}  // namespace
