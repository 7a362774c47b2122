/*
 * Checks that text lines are ordered by the rules of a locale, ignoring letter case, and that the
 * faster ways of comparing agree with Compare. Compare is tested first against fixed expectations
 * and then serves as the reference for sort keys and for the ASCII ranks. Sort keys are checked
 * over all pairs of a list of awkward lines, ASCII ranks over many random pairs. The random lines
 * hold only 7-bit characters, since the ranks are meant for those alone.
 */
#include "platform/system/Collator.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/system/CodePage.h"
#include "tests/support/ScopedEnv.h"

namespace {

using codepage::kGbk;
using codepage::kUtf8;
using codepage::kWestern;

// Reduces a result to -1, 0 or 1, because for CompareKeys only the sign has a meaning here.
int Sign(int v) { return (v > 0) - (v < 0); }

// Asks for the key's length with a null buffer first, then fills a buffer of exactly that size.
// Both calls must report the same length.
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

  // With LC_ALL unset, LC_COLLATE decides before LANG.
  ScopedEnv env{{"LC_ALL", nullptr}, {"LC_COLLATE", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}};
  EXPECT_EQ(Collator::UserLocale(), "zh_CN.UTF-8");
  // Laid over env and destroyed before it, so LC_ALL first goes back to unset and then to its
  // value from before the test.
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
  for (const Case& c : cases) {
    EXPECT_EQ(root.Compare(c.a, c.b), c.order) << c.a << " / " << c.b;
    // Swapping the lines must turn the sign around; a sort relies on that.
    EXPECT_EQ(root.Compare(c.b, c.a), -c.order) << c.b << " / " << c.a;
  }
}

TEST(Collator, FollowsTheLocalesRules) {
  // 文 (wen) before 中 (zhong) in pinyin order; after it in code point order.
  std::string zhong = "\xE4\xB8\xAD", wen = "\xE6\x96\x87";
  // Only the locale differs between these two collators, so the change of order comes from its
  // rules.
  EXPECT_LT(Collator(kUtf8, "zh_CN").Compare(wen, zhong), 0);
  EXPECT_GT(Collator(kUtf8, "").Compare(wen, zhong), 0);
  // The same under GBK bytes.
  EXPECT_LT(Collator(kGbk, "zh_CN").Compare("\xCE\xC4", "\xD6\xD0"), 0);
}

// Lines that differ in invalid bytes must not compare equal, or distinct lines could be taken for
// duplicates. Where the exact order does not matter, the case only demands a difference.
TEST(Collator, InvalidBytesNeverMakeDifferentLinesEqual) {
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
      {"sequence cut by a 7-bit byte", kUtf8, "\xE4\xB8\x41", "\xE4\xB8\x61", 0},
      {"encoded surrogate", kUtf8, "\xED\xA0\x80", "\xED\xA0\x81", -1},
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
    // Holds for the cases marked 2 as well: their order is free but must be consistent.
    EXPECT_EQ(ab, -collator.Compare(c.b, c.a)) << c.name;
    if (c.order == 2) {
      EXPECT_NE(ab, 0) << c.name;
    } else {
      EXPECT_EQ(ab, c.order) << c.name;
    }
  }
}

// Comparing the bytes of two keys must give the same order as Compare on the lines themselves,
// also for equal lines such as "a" and "A".
TEST(Collator, SortKeysOrderLikeCompare) {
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
  // The same bytes mean different things in each round: "\xD6\xD0" is one character under GBK,
  // invalid under UTF-8 and two characters under the Western code page.
  for (int codePage : {kUtf8, kGbk, kWestern}) {
    for (const char* locale : {"", "zh_CN"}) {
      Collator collator(codePage, locale);
      std::vector<std::vector<uint8_t>> keys;
      for (const std::string& line : lines) keys.push_back(KeyOf(collator, line));
      for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = 0; j < lines.size(); ++j) {
          int byKeys =
              Collator::CompareKeys(keys[i].data(), keys[i].size(), keys[j].data(), keys[j].size());
          // Each pair is checked in both directions, and each line against itself.
          EXPECT_EQ(Sign(byKeys), collator.Compare(lines[i], lines[j]))
              << codePage << " " << locale << " #" << i << " vs #" << j;
        }
      }
    }
  }
}

// A random 7-bit line: letters in both cases, digits, punctuation, spaces and controls.
std::string RandomAscii(std::mt19937& random) {
  static const char kCommon[] = "aAbBcCzZ09-' ._,\t";
  std::string line;
  // The length is 0 to 6, so empty lines occur too.
  for (int k = static_cast<int>(random() % 7); k > 0; --k) {
    // Half of the characters come from the short list, which makes equal and nearly equal lines
    // likely. The - 1 leaves out the array's closing zero, and 1 + random() % 127 gives 1 to 127,
    // so no line contains a zero byte.
    line += random() % 2 == 0 ? kCommon[random() % (sizeof kCommon - 1)]
                              : static_cast<char>(1 + random() % 127);
  }
  return line;
}

// Another line close to line: its case changed, a character put in, taken out or replaced, or
// cut short, so that most pairs agree up to a late difference or are equal apart from case.
std::string Near(std::mt19937& random, std::string line) {
  // May equal the length, which is a valid place to insert or to cut; erasing and replacing need a
  // character there and check for it.
  size_t at = line.empty() ? 0 : random() % (line.size() + 1);
  char c = static_cast<char>(1 + random() % 127);
  switch (random() % 6) {
    case 0:
      for (char& ch : line) {
        // Goes from small to capital letters only, each with an even chance, so the result still
        // equals the old line under Compare.
        if (ch >= 'a' && ch <= 'z' && random() % 2 == 0) ch = static_cast<char>(ch - 'a' + 'A');
      }
      break;
    case 1:
      line.insert(at, 1, c);
      break;
    case 2:
      if (at < line.size()) line.erase(at, 1);
      break;
    case 3:
      if (at < line.size()) line[at] = c;
      break;
    case 4:
      line.resize(at);
      break;
    default:
      line += RandomAscii(random);
  }
  return line;
}

// For these locales a line of 7-bit characters can be ordered by one rank per character, without
// asking for a full sort key. The random pairs look for a combination where that shortcut and
// Compare disagree.
TEST(Collator, AsciiKeysOrderLikeCompareWhereTheyAreUsed) {
  struct Case {
    int codePage;
    const char* locale;
  } cases[] = {{kUtf8, ""},      {kUtf8, "en_US"}, {kUtf8, "zh_CN"}, {kUtf8, "de_DE"},
               {kUtf8, "fr_FR"}, {kUtf8, "fr_CA"}, {kGbk, "zh_CN"},  {kWestern, "en_US"}};
  for (const Case& c : cases) {
    Collator collator(c.codePage, c.locale);
    // Without ASCII keys the ranks below would mean nothing, so the test ends here.
    ASSERT_TRUE(collator.HasAsciiKeys()) << c.locale;
    // Seeded from the case and not from the clock, so that a failing pair can be met again in
    // another run.
    std::mt19937 random(static_cast<uint32_t>(c.codePage) ^ std::hash<std::string>()(c.locale));
    // The ASCII key: the ranks of the characters that are not ignored.
    auto key = [&collator](const std::string& line) {
      std::vector<uint8_t> ranks;
      for (unsigned char c : line) {
        // Rank 0 marks an ignored character. It must be left out, not stored as 0, or it would
        // shift the later ranks and change the order.
        if (collator.AsciiRank(c) != 0) ranks.push_back(collator.AsciiRank(c));
      }
      return ranks;
    };
    for (int pair = 0; pair < 300000; ++pair) {
      std::string a = RandomAscii(random);
      // One pair in four is unrelated; the others differ by a single small change, which tests
      // late differences and ties.
      std::string b = pair % 4 == 0 ? RandomAscii(random) : Near(random, a);
      std::vector<uint8_t> aKey = key(a), bKey = key(b);
      int byKeys = Collator::CompareKeys(aKey.data(), aKey.size(), bKey.data(), bKey.size());
      int expected = collator.Compare(a, b);
      if (Sign(byKeys) != expected) {
        ADD_FAILURE() << c.codePage << " " << c.locale << ": " << ::testing::PrintToString(a)
                      << " vs " << ::testing::PrintToString(b) << " gives " << byKeys;
        // One report is enough for a locale; the outer loop goes on with the next.
        break;
      }
    }
  }
}

// Where two letters sort as one unit, a rank for each character cannot give the right order, so
// HasAsciiKeys must say no.
TEST(Collator, AsciiKeysAreNotUsedWhereAsciiCharactersCombine) {
  // Contractions (Czech and Slovak "ch", Hungarian "cs", traditional Spanish "ll", Danish
  // "aa") and punctuation ignored by default (Thai).
  for (const char* locale :
       {"cs_CZ", "sk_SK", "hu_HU", "es@collation=traditional", "da_DK", "th_TH"}) {
    EXPECT_FALSE(Collator(kUtf8, locale).HasAsciiKeys()) << locale;
  }
  // The non-ASCII bytes stand at the start, after 8 letters and after 15, so that a check which
  // skips part of a line would be noticed. 0x7F and 0x01 still count as ASCII.
  struct Line {
    const char* bytes;
    bool ascii;
  } lines[] = {{"", true},
               {"abc~\x7F\x01", true},
               {"abcdefgh\x80", false},
               {"\xFF", false},
               {"abcdefghijklmno\xC3\xA9", false},
               {"\xC3\xA9"
                "abcdefghijklmno",
                false}};
  for (const Line& line : lines) EXPECT_EQ(Collator::IsAscii(line.bytes), line.ascii) << line.bytes;
}

// Keys from a collator and from its clone must be byte for byte the same, so that they can be
// compared with each other. The last line includes an invalid byte.
TEST(Collator, AClonedCollatorGivesTheSameKeys) {
  Collator collator(kUtf8, "zh_CN");
  std::unique_ptr<Collator> clone = collator.Clone();
  for (std::string line : {"abc", "\xE4\xB8\xAD\xE6\x96\x87", "\x80x"}) {
    EXPECT_EQ(KeyOf(collator, line), KeyOf(*clone, line)) << line;
  }
}

}  // namespace
