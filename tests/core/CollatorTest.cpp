/*
 * Checks that one order of text lines holds across the direct comparison, the stored sort keys and
 * a cloned collator, and that this order ignores letter case but not accents, spaces or malformed
 * bytes. Small tables of byte strings drive the tests, many written as hex escapes so that the
 * same bytes can be read under UTF-8, GBK or a Western code page. The last tests build keys
 * through a shared helper and hold them against the direct comparison, so a difference between the
 * two paths shows up as a failed pair.
 */
#include "platform/system/Collator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/system/CodePage.h"
#include "tests/core/ScopedEnv.h"

namespace {

using codepage::kGbk;
using codepage::kUtf8;
using codepage::kWestern;

int Sign(int v) { return (v > 0) - (v < 0); }

// Asks for the length with a null buffer first, then fills a buffer of just that size. The second
// call must report the same size, or the key would be cut short or end in leftover zeros.
std::vector<uint8_t> KeyOf(Collator& collator, std::string_view line) {
  std::vector<uint8_t> key(collator.SortKey(line, nullptr, 0));
  EXPECT_EQ(collator.SortKey(line, key.data(), key.size()), key.size());
  return key;
}

TEST(Collator, PosixLocaleNamesMapToIcuLocales) {
  struct Case {
    const char* posix;
    const char* icu;
  } cases[] = {
      {"zh_CN.UTF-8", "zh_CN"},
      {"en_US.utf8@euro", "en_US"},
      {"de_DE", "de_DE"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Collator::IcuLocaleFor(c.posix), c.icu) << c.posix;

  // LC_ALL must not interfere here, because in POSIX it outranks LC_COLLATE, which outranks LANG.
  // The second guard then sets it while LC_COLLATE still says zh_CN.
  ScopedEnv env{{"LC_ALL", nullptr}, {"LC_COLLATE", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}};
  EXPECT_EQ(Collator::UserLocale(), "zh_CN.UTF-8");
  ScopedEnv all{{"LC_ALL", "de_DE.UTF-8"}};
  EXPECT_EQ(Collator::UserLocale(), "de_DE.UTF-8");
}

TEST(Collator, IgnoresLetterCaseOnly) {
  Collator root(kUtf8, "");
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"a", "A", 0},
      {"Hello World", "hELLO wORLD", 0},
      {"", "", 0},
      {"a", "b", -1},
      {"B", "a", 1},
      {"a", "B", -1},   // the root rules, not ICU's POSIX ones (A-Z before a-z)
      {"a", "a ", -1},  // trailing spaces count
      {"", "a", -1},
      {"e", "\xC3\xA9", -1},   // accents count
      {"item2", "item10", 1},  // no numeric ordering
  };
  // Compare is held to exactly -1, 0 or 1, not just to a sign, and swapping the arguments must
  // negate it.
  for (const Case& c : cases) {
    EXPECT_EQ(root.Compare(c.a, c.b), c.order) << c.a << " / " << c.b;
    EXPECT_EQ(root.Compare(c.b, c.a), -c.order) << c.b << " / " << c.a;
  }
}

TEST(Collator, FollowsTheLocalesRules) {
  // 文 (wen) before 中 (zhong) in pinyin order; after it in code point order.
  std::string zhong = "\xE4\xB8\xAD", wen = "\xE6\x96\x87";
  // By code point 中 is U+4E2D and 文 is U+6587, so the root rules put 文 last, while pinyin puts w
  // before z.
  EXPECT_LT(Collator(kUtf8, "zh_CN").Compare(wen, zhong), 0);
  EXPECT_GT(Collator(kUtf8, "").Compare(wen, zhong), 0);
  // The same under GBK bytes.
  EXPECT_LT(Collator(kGbk, "zh_CN").Compare("\xCE\xC4", "\xD6\xD0"), 0);
}

TEST(Collator, InvalidBytesNeverMakeDifferentLinesEqual) {
  // EF 9E 80 is the valid UTF-8 form of U+F780, a private use code point, and C0 AF is a two-byte
  // spelling of 2F, the slash.
  struct Case {
    const char* name;
    int codePage;
    std::string a;
    std::string b;
    int order;  // 0: equal, 2: any order but not equal
  } cases[] = {
      {"bytes order by value", kUtf8, "\x80", "\x81", -1},
      {"GBK bytes under UTF-8", kUtf8, "\xD6\xD0", "\xD6\xD1", -1},
      {"stray byte vs the same code point spelt validly", kUtf8, "\x80", "\xEF\x9E\x80", 2},
      {"vs the replacement character", kUtf8, "\x80", "\xEF\xBF\xBD", 2},
      {"truncated sequence", kUtf8, "\xE4\xB8", "\xE4\xB9", -1},
      {"overlong form", kUtf8, "\xC0\xAF", "/", 2},
      {"case still ignored around them", kUtf8, "\x80x", "\x80X", 0},
      {"at different places", kUtf8, "a\x80",
       "\x80"
       "a",
       2},
      {"GBK lead byte without trail", kGbk, "\x81", "\x82", -1},
      {"GBK bytes order by value", kGbk, "\xFE", "\xFF", -1},
  };
  for (const Case& c : cases) {
    Collator collator(c.codePage, "");
    int ab = collator.Compare(c.a, c.b);
    EXPECT_EQ(collator.Compare(c.a, c.a), 0) << c.name;
    EXPECT_EQ(ab, -collator.Compare(c.b, c.a)) << c.name;
    if (c.order == 2) {
      EXPECT_NE(ab, 0) << c.name;
    } else {
      EXPECT_EQ(ab, c.order) << c.name;
    }
  }
}

TEST(Collator, SortKeysOrderLikeCompare) {
  // Some literals are split because a hex escape takes in every hex digit after it: "\x80a" would
  // be one escape, not a byte and a letter.
  std::vector<std::string> lines = {
      "",
      "a",
      "A",
      "a ",
      "b",
      "B",
      "ab",
      "Ab",
      "\x80",
      "\x81",
      "\x80"
      "a",
      "\x80"
      "A",
      "\xEF\x9E\x80",
      "\xEF\x9E\x80"
      "a",
      "\xE4\xB8\xAD",
      "\xD6\xD0",
      "\xD6\xD0\xCE\xC4",
      "\xCE\xC4",
      "caf\xC3\xA9",
      "cafe",
      "CAF\xC3\x89",
      "\xFF",
      "\xFF\xFF",
      "x\xFFy",
      "x\xFEy",
      "\xF0\x9F\x98\x80",
      "123",
      "\t",
      " ",
      "\xC3\xA9\x80",
      std::string(40, 'z') + "\x80",
      std::string(40, 'Z') + "\x80",
  };
  // Six collators each compare 32 x 32 ordered pairs, so both directions and each line against
  // itself are covered. Keys are compared only with keys of the same collator.
  for (int codePage : {kUtf8, kGbk, kWestern}) {
    for (const char* locale : {"", "zh_CN"}) {
      Collator collator(codePage, locale);
      std::vector<std::vector<uint8_t>> keys;
      for (const std::string& line : lines) keys.push_back(KeyOf(collator, line));
      for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = 0; j < lines.size(); ++j) {
          int byKeys =
              Collator::CompareKeys(keys[i].data(), keys[i].size(), keys[j].data(), keys[j].size());
          EXPECT_EQ(Sign(byKeys), collator.Compare(lines[i], lines[j]))
              << codePage << " " << locale << " #" << i << " vs #" << j;
        }
      }
    }
  }
}

TEST(Collator, AClonedCollatorGivesTheSameKeys) {
  Collator collator(kUtf8, "zh_CN");
  std::unique_ptr<Collator> clone = collator.Clone();
  for (std::string line : {"abc", "\xE4\xB8\xAD\xE6\x96\x87", "\x80x"}) {
    EXPECT_EQ(KeyOf(collator, line), KeyOf(*clone, line)) << line;
  }
}

}  // namespace
