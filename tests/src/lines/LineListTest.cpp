/*
 * Checks the line list from loading to saving: how bytes split into lines, where sorting puts
 * equal ones, how deletions shift positions, and what stays unchanged after an error. Text goes in
 * through LoadFromText or LoadFromFile, is changed by Sort or Delete, and is read back through
 * LinesOf or the saved file. Expected results come from tables or from a plainer way to the same
 * answer, such as a std::vector, a direct comparison of neighbours or a sort by callback. The
 * random inputs have fixed seeds, so a failure can be repeated with the same build.
 */
#include "src/lines/LineList.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/Collator.h"
#include "platform/system/Exceptions.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const LineList& list) {
  Lines lines;
  for (int32_t i = 0; i < list.Count(); ++i) lines.push_back(list.Get(i));
  return lines;
}

// The last line gets its LF too, so a final empty line survives: {"a", ""} becomes "a\n\n", which
// loads as two lines. No lines give an empty text, which loads as none.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The table pins three rules: CR LF is one break while other pairs of CR and LF are two; a break
// at the end of the text starts no further line; the first zero byte ends the text. So "x\r\r\ny"
// breaks at the first CR and again at the CR LF, which gives "x", "" and "y".
TEST(LineList, SplitsLikeTheFileFormatSays) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"empty file", "", {}},
      {"CR LF", "x\r\ny", {"x", "y"}},
      {"LF", "x\ny", {"x", "y"}},
      {"CR", "x\ry", {"x", "y"}},
      {"LF CR", "x\n\ry", {"x", "", "y"}},
      {"CR CR", "x\r\ry", {"x", "", "y"}},
      {"CR CR LF", "x\r\r\ny", {"x", "", "y"}},
      {"final CR LF", "x\r\n", {"x"}},
      {"two CR LF", "x\r\n\r\n", {"x", ""}},
      {"no break", "x", {"x"}},
      {"only CR LF", "\r\n", {""}},
      {"LF CR LF", "\n\r\n", {"", ""}},
      {"NUL in a line", std::string("x\0y\r\n", 5), {"x"}},
      {"NUL after a break", std::string("x\r\n\0y", 5), {"x"}},
      {"NUL first", std::string("\0x", 2), {}},
      {"UTF-8 BOM stays", "\xEF\xBB\xBFz\r\na", {"\xEF\xBB\xBFz", "a"}},
      {"UTF-16 up to its first zero", std::string("\xFF\xFEx\0\r\0", 6), {"\xFF\xFEx"}},
      {"other bytes kept", "\t\x01\xFF \r\n", {"\t\x01\xFF "}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    LineList list;
    list.LoadFromFile(dir.Write("in.txt", c.bytes));
    EXPECT_EQ(LinesOf(list), c.lines) << c.name;
  }
}

TEST(LineList, LoadingReplacesTheLines) {
  LineList list;
  list.LoadFromText("a\nb\nc");
  // With a line deleted before the second load, anything still kept about the gap would show in
  // the new lines.
  list.Delete(0);
  list.LoadFromText("x\ny");
  EXPECT_EQ(LinesOf(list), (Lines{"x", "y"}));
}

// Whatever ended a line in the input, it is written with CR LF, and a last line without a break
// gains one. A list without lines gives an empty file.
TEST(LineList, SavesEveryLineWithCrLf) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string saved;
  } cases[] = {
      {"empty", "", ""},
      {"one line without a break", "x", "x\r\n"},
      {"LF ends", "a\nb\n", "a\r\nb\r\n"},
      {"CR LF file unchanged", "b\r\na\r\n\r\nc\r\n", "b\r\na\r\n\r\nc\r\n"},
      {"empty lines", "\n\n", "\r\n\r\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    LineList list;
    list.LoadFromFile(dir.Write("in.txt", c.bytes));
    // Over a longer file: afterwards it holds exactly the new text.
    std::string out = dir.Write("out.txt", std::string(100, '#'));
    list.SaveToFile(out);
    EXPECT_EQ(TempDir::Read(out), c.saved) << c.name;
  }
}

TEST(LineList, SavesWhatDeletionsLeft) {
  // Downwards as the duplicate pass deletes, then out of that order.
  struct Case {
    const char* name;
    // Each index counts in the list as the earlier deletions left it: {4, 1, 2} removes "e", then
    // "b", then "d", which by then stands at 2, and leaves "a", "c" and "f".
    std::vector<int32_t> deletions;
    std::string saved;
  } cases[] = {
      {"downwards", {5, 3, 2, 0}, "b\r\ne\r\n"},
      {"the last line", {5}, "a\r\nb\r\nc\r\nd\r\ne\r\n"},
      {"then upwards", {4, 1, 2}, "a\r\nc\r\nf\r\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    LineList list;
    list.LoadFromText("a\nb\nc\nd\ne\nf\n");
    for (int32_t index : c.deletions) list.Delete(index);
    std::string out = dir.File("out.txt");
    list.SaveToFile(out);
    EXPECT_EQ(TempDir::Read(out), c.saved) << c.name;
  }
}

TEST(LineList, LongLinesAndManyLinesSurviveSaving) {
  // Lines longer than what is written at once, and enough lines for several such pieces.
  Lines lines = {std::string(3 << 20, 'L'), "", "short", std::string(9 << 20, 'M')};
  for (int i = 0; i < 1500000; ++i) lines.push_back(std::to_string(i));
  LineList list;
  list.LoadFromText(Joined(lines));
  TempDir dir;
  list.SaveToFile(dir.File("out.txt"));
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print these texts of many megabytes on a
  // failure.
  EXPECT_TRUE(TempDir::Read(dir.File("out.txt")) == expected);
}

TEST(LineList, ALargeFileLoadsAsItsText) {
  // Large enough to be read in pieces and split in chunks on several threads.
  std::mt19937 random(13);
  std::string text;
  const char* breaks[] = {"\r\n", "\n", "\r", "\n\r"};
  while (text.size() < (20 << 20)) {
    text.append(random() % 40, static_cast<char>('a' + random() % 26));
    text += breaks[random() % 4];
  }
  TempDir dir;
  LineList fromFile, fromText;
  fromFile.LoadFromFile(dir.Write("large.txt", text));
  fromText.LoadFromText(text);
  // A "\r" followed by an empty run and a "\n" joins into a single CR LF, so the number of rounds
  // above does not tell the number of lines. The expected lines come from LoadFromText instead.
  ASSERT_EQ(fromFile.Count(), fromText.Count());
  EXPECT_TRUE(LinesOf(fromFile) == LinesOf(fromText));
}

TEST(LineList, TheInputFileCanBeTheOutput) {
  TempDir dir;
  std::string path = dir.Write("io.txt", "b\na\n");
  LineList list;
  list.LoadFromFile(path);
  // The sort swaps the two lines before the save, so a save that still took its lines from the
  // file while writing over it would give a wrong text.
  list.Sort(Collator(codepage::kUtf8, ""));
  list.SaveToFile(path);
  EXPECT_EQ(TempDir::Read(path), "a\r\nb\r\n");
}

TEST(LineList, EqualLinesEndWhereTheQuicksortPutsThem) {
  struct Case {
    int count;
    // Input positions, counted from 1, in the order they have after the sort. They fit a quicksort
    // whose scans stop at equal elements and swap them: four lines become 4 3 2 1 in the first
    // pass, then each half is swapped to give 3 4 1 2.
    std::vector<int> order;
  } cases[] = {
      {2, {2, 1}}, {3, {3, 2, 1}}, {4, {3, 4, 1, 2}}, {5, {4, 5, 3, 1, 2}}, {6, {4, 5, 6, 1, 2, 3}},
  };
  // Lines that differ only in letter case compare equal under the collator, so the parallel
  // path must give the same order as a comparison that finds everything equal.
  const Lines variants = {"abc", "abC", "aBc", "aBC", "Abc", "AbC"};
  // The largest case uses all six variants; a larger count would need more of them.
  for (const Case& c : cases) {
    Lines numbered, cased, expectedNumbered, expectedCased;
    for (int i = 0; i < c.count; ++i) {
      numbered.push_back(std::to_string(i + 1));
      cased.push_back(variants[i]);
    }
    for (int n : c.order) {
      expectedNumbered.push_back(std::to_string(n));
      expectedCased.push_back(variants[n - 1]);
    }
    LineList list;
    list.LoadFromText(Joined(numbered));
    list.Sort([](std::string_view, std::string_view) { return 0; });
    EXPECT_EQ(LinesOf(list), expectedNumbered) << c.count << " lines, all equal";
    list.LoadFromText(Joined(cased));
    list.Sort(Collator(codepage::kUtf8, ""));
    EXPECT_EQ(LinesOf(list), expectedCased) << c.count << " lines, case variants";
  }
}

// Lines that differ only in case are equal here, so the quicksort's swaps decide their order: "a",
// "A" comes out as "A", "a", while three lines are reversed and "a", "A", "a" looks unchanged.
TEST(LineList, SortsByTheCollatorWithCaseIgnored) {
  struct Case {
    Lines in;
    Lines out;
  } cases[] = {
      {{"B", "a", "b", "A"}, {"A", "a", "B", "b"}},
      {{"a", "A"}, {"A", "a"}},
      {{"a", "A", "a"}, {"a", "A", "a"}},
      {{"b", "a", "b", "a"}, {"a", "a", "b", "b"}},
      {{"x"}, {"x"}},
      {{}, {}},
      // Keys longer than 127 bytes, and one longer than a block of the key arena.
      {{std::string(300, 'b'), std::string(2 << 20, 'a'), "a", std::string(300, 'B')},
       {"a", std::string(2 << 20, 'a'), std::string(300, 'B'), std::string(300, 'b')}},
  };
  for (const Case& c : cases) {
    LineList list;
    list.LoadFromText(Joined(c.in));
    list.Sort(Collator(codepage::kUtf8, ""));
    EXPECT_TRUE(LinesOf(list) == c.out) << Joined(c.in).substr(0, 80);
  }
}

// Random lines from a few letters in both cases, accented forms and stray bytes, or only
// 7-bit ones (letters, punctuation, an ignorable control): many lines that compare equal
// without being the same bytes.
std::string RandomText(uint32_t seed, int count, bool ascii = false) {
  static const char* pieces[] = {
      "a", "A", "b", "B", "\xC3\xA9", "\xC3\x89", "\x80", " ", "\xEF\x9E\x80", "\xD6\xD0"};
  static const char* asciiPieces[] = {"a", "A", "b", "B", " ", "-", "'", "\x01"};
  std::mt19937 random(seed);
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (ascii && random() % 2 == 0) {
      // A long word with its letters' case and stray ignorable bytes drawn at random: equal
      // keys from different bytes past what the sort records hold.
      static const char* words[] = {"abbabaabbabab", "abbabaabbababa", "babbabaabbabab"};
      // The second word is the first with one more "a", so their keys part only after thirteen
      // letters.
      for (const char* c = words[random() % std::size(words)]; *c != '\0'; ++c) {
        // The shift to upper case is right only for lower case letters, so the words must hold
        // nothing else.
        text += random() % 2 == 0 ? *c : static_cast<char>(*c - 'a' + 'A');
        if (random() % 8 == 0) text += '\x01';
      }
      text += '\n';
      continue;
    }
    // 7-bit lines run longer, so that their keys reach past what the sort records hold.
    int length = static_cast<int>(random() % (ascii ? 20 : 5));
    // The length can be 0, so empty lines occur among both kinds.
    for (int k = 0; k < length; ++k) {
      text += ascii ? asciiPieces[random() % std::size(asciiPieces)]
                    : pieces[random() % std::size(pieces)];
    }
    text += '\n';
  }
  return text;
}

// Sort with a Collator takes the parallel path, and a callback around the same comparison gives
// the reference. The sort is not stable, so it is not enough that the result is ordered: lines
// that compare equal must also land in the same places on both paths.
TEST(LineList, ParallelSortGivesTheSequentialOrder) {
  struct Case {
    int codePage;
    const char* locale;
    uint32_t seed;
    int count;
    bool ascii;
  } cases[] = {
      {codepage::kUtf8, "", 1, 60000, false},     {codepage::kUtf8, "zh_CN", 2, 60000, false},
      {codepage::kGbk, "zh_CN", 3, 30000, false}, {codepage::kUtf8, "", 4, 5000, false},
      {codepage::kUtf8, "en_US", 5, 60000, true}, {codepage::kGbk, "zh_CN", 6, 60000, true},
      {codepage::kUtf8, "cs_CZ", 7, 30000, true},
  };
  for (const Case& c : cases) {
    std::string text = RandomText(c.seed, c.count, c.ascii);
    LineList parallel, sequential;
    parallel.LoadFromText(text);
    sequential.LoadFromText(text);
    parallel.Sort(Collator(c.codePage, c.locale));
    Collator reference(c.codePage, c.locale);
    sequential.Sort(
        [&](std::string_view a, std::string_view b) { return reference.Compare(a, b); });
    EXPECT_TRUE(LinesOf(parallel) == LinesOf(sequential)) << "seed " << c.seed;
  }
}

TEST(LineList, ExactRepeatsEndNextToEachOtherWhateverTheBytes) {
  // GBK text under a UTF-8 locale is all invalid bytes; they must still sort repeats together.
  Lines unique = {"\xD6\xD0\xCE\xC4", "\xD6\xD1\xCE\xC4", "\xD6\xD0\xCE\xC5", "\xB9\xFD",
                  "\xB9\xFE",         "a\xB9\xFD",        "\xEF\x9E\x80",     "\x80"};
  std::mt19937 random(7);
  Lines lines;
  for (int i = 0; i < 3000; ++i) lines.push_back(unique[random() % unique.size()]);
  LineList list;
  list.LoadFromText(Joined(lines));
  list.Sort(Collator(codepage::kUtf8, ""));
  // Counts groups of identical neighbours, starting with the first line's own. Eight different
  // lines give eight groups only if all repeats are adjacent; a single group split in two would
  // make nine.
  int runs = 1;
  for (int32_t i = 1; i < list.Count(); ++i) runs += list.View(i) != list.View(i - 1);
  EXPECT_EQ(runs, static_cast<int>(unique.size()));
}

// Every answer of EqualsPrevious against comparing the two lines; a failure names the step.
void ExpectEqualsPreviousExact(const LineList& list, const std::string& step) {
  for (int32_t i = 0; i < list.Count(); ++i) {
    // The first line has no predecessor, so the answer expected there is false.
    bool expected = i > 0 && list.View(i) == list.View(i - 1);
    // A failed ASSERT_EQ leaves only this helper, so it reports its first mismatch and the calling
    // test goes on.
    ASSERT_EQ(list.EqualsPrevious(i), expected) << step << ", position " << i;
  }
}

TEST(LineList, EqualsPreviousHoldsWhateverIsDeletedWhere) {
  // Enough lines for the comparisons to be shared out among threads, with exact repeats and
  // lines that only the collator finds equal ("a" and "A").
  std::mt19937 random(5);
  // Seven words with four digits make 28 different lines, so most of the 200000 are repeats. The
  // digit also keeps the empty word from giving an empty line.
  const char* words[] = {"a", "A", "b", "ab", "aB", "", "c"};
  Lines lines;
  for (int i = 0; i < 200000; ++i)
    lines.push_back(words[random() % 7] + std::to_string(random() % 4));
  std::string text = Joined(lines);
  enum Pattern { kDownwards, kUpwards, kRandom };
  for (Pattern pattern : {kDownwards, kUpwards, kRandom}) {
    LineList list;
    list.LoadFromText(text);
    list.Sort(Collator(codepage::kUtf8, ""));
    std::string name = "pattern " + std::to_string(pattern);
    ExpectEqualsPreviousExact(list, name + " after the sort");
    // These starts keep position inside the list for all 3000 steps. Downwards it falls by at
    // least one per deletion and by at most 9000 in all; upwards it gets no further than 7000,
    // with 197000 lines left at the end; the random one is drawn from the current count.
    int32_t position = pattern == kDownwards ? list.Count() - 1 : 1000;
    for (int step = 0; step < 3000; ++step) {
      list.Delete(position);
      std::string at =
          name + ", delete " + std::to_string(step) + " at " + std::to_string(position);
      // The line that moves up to position gets a new predecessor, so its answer can change:
      // deleting the middle of x, y, x makes it true. The answers on either side must hold, and a
      // random probe looks for damage elsewhere.
      for (int32_t probe :
           {position - 1, position, position + 1, static_cast<int32_t>(random() % list.Count())}) {
        // EqualsPrevious throws outside the list, and probes near its ends can fall there: once
        // the last line is deleted, position itself equals Count().
        if (probe < 0 || probe >= list.Count()) continue;
        ASSERT_EQ(list.EqualsPrevious(probe), probe > 0 && list.View(probe) == list.View(probe - 1))
            << at << ", position " << probe;
      }
      // A full pass compares nearly 200000 lines, so it runs only after steps 999, 1999 and 2999.
      if (step % 1000 == 999) ExpectEqualsPreviousExact(list, at);
      switch (pattern) {
        case kDownwards:
          position -= 1 + static_cast<int32_t>(random() % 3);
          break;
        case kUpwards:
          position += static_cast<int32_t>(random() % 3);
          break;
        case kRandom:
          position = static_cast<int32_t>(random() % list.Count());
          break;
      }
    }
  }
  // Sorting and loading again make the old answers void.
  LineList list;
  list.LoadFromText(text);
  list.Sort(Collator(codepage::kUtf8, ""));
  // Swapping a and b makes this a descending order by bytes, so lines get other neighbours than
  // the collator gave them.
  list.Sort([](std::string_view a, std::string_view b) { return b.compare(a); });
  ExpectEqualsPreviousExact(list, "sorted again");
  list.LoadFromText("x\nx\ny\n");
  ExpectEqualsPreviousExact(list, "loaded again");
  // Three lines are loaded now, so 3 is the first position past the end.
  EXPECT_THROW(list.EqualsPrevious(3), EStringListError);
  EXPECT_THROW(list.EqualsPrevious(-1), EStringListError);
}

TEST(LineList, OutOfBoundsPositionsFailAndChangeNothing) {
  LineList list;
  list.LoadFromText("a\nb\nc\n");
  // One before the first line, one past the last, and the lowest value, which the message must
  // show with its sign and all its digits.
  for (int32_t index : {-1, 3, INT32_MIN}) {
    std::string expected = "List index out of bounds (" + std::to_string(index) + ")";
    try {
      list.Get(index);
      // Reached only if the call returns without throwing.
      ADD_FAILURE() << index;
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), expected);
    }
    try {
      list.Delete(index);
      ADD_FAILURE() << index;
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), expected);
    }
  }
  EXPECT_EQ(LinesOf(list), (Lines{"a", "b", "c"}));
  LineList empty;
  EXPECT_THROW(empty.Get(0), EStringListError);
}

// Applies the same deletions and sorts to the list and to a plain vector, and compares the count
// and one random line after each deletion.
TEST(LineList, DeleteKeepsTheLinesBeforeAndMovesTheLinesAfter) {
  std::mt19937 random(11);
  Lines model;
  for (int i = 0; i < 2000; ++i) model.push_back("line" + std::to_string(i));
  LineList list;
  list.LoadFromText(Joined(model));
  // Runs of downward deletions as the duplicate pass makes them, then jumps anywhere.
  int32_t position = static_cast<int32_t>(model.size()) - 1;
  while (!model.empty()) {
    if (random() % 8 == 0 || position >= static_cast<int32_t>(model.size())) {
      position = static_cast<int32_t>(random() % model.size());
    }
    list.Delete(position);
    model.erase(model.begin() + position);
    ASSERT_EQ(list.Count(), static_cast<int32_t>(model.size()));
    if (!model.empty()) {
      int32_t probe = static_cast<int32_t>(random() % model.size());
      ASSERT_EQ(list.Get(probe), model[static_cast<size_t>(probe)]) << probe;
    }
    // True at 1750, 1500 and so on down to 0 lines, so an empty list is sorted as well. All lines
    // differ, so the order of equal ones cannot make the two sorts disagree, and the deletions
    // that follow work on a sorted list.
    if (model.size() % 250 == 0) {
      ASSERT_EQ(LinesOf(list), model);
      list.Sort([](std::string_view a, std::string_view b) { return a.compare(b); });
      std::sort(model.begin(), model.end());
      ASSERT_EQ(LinesOf(list), model) << "sorted after deletions";
    }
    position -= 1 + static_cast<int32_t>(random() % 3);
    // A run that passes the front starts again at the last line. With no lines left this gives -1,
    // but then the loop ends before it is used.
    if (position < 0) position = static_cast<int32_t>(model.size()) - 1;
  }
  EXPECT_EQ(list.Count(), 0);
}

TEST(LineList, FilesAndTextsAtTheSizeLimitAreRefused) {
  TempDir dir;
  // The limit is itself the first size refused: with 10, nine bytes load and ten do not.
  LineList small(10);
  small.LoadFromFile(dir.Write("nine.txt", "123456789"));
  EXPECT_THROW(small.LoadFromFile(dir.Write("ten.txt", "1234567890")), EFileTooLarge);
  EXPECT_EQ(LinesOf(small), (Lines{"123456789"}));  // unchanged
  // 9 bytes of lines and 2 of CR LF make 11.
  std::string out = dir.Write("out.txt", "old");
  EXPECT_THROW(small.SaveToFile(out), EFileTooLarge);
  // The refused save must leave the old file in place, neither emptied nor partly written.
  EXPECT_EQ(TempDir::Read(out), "old");

  // A real file of 2 GiB, sparse, is refused before anything is read.
  std::string big = dir.File("big.txt");
  int fd = open(big.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // ftruncate sets the size without writing data, so a file of exactly the limit takes hardly any
  // disk space where sparse files are supported.
  bool sparse = ftruncate(fd, LineList::kMaxTextBytes) == 0;
  close(fd);
  // Skipping returns from the test at this point; the checks with the small limit have already
  // run.
  if (!sparse) GTEST_SKIP() << "no sparse files here";
  LineList list;
  try {
    list.LoadFromFile(big);
    ADD_FAILURE() << "loaded 2 GiB";
  } catch (const EFileTooLarge& e) {
    EXPECT_NE(e.Message().find(big), std::string::npos) << e.Message();
  }
}

TEST(LineList, LoadAndSaveFailuresCarryTheFileLayersErrors) {
  TempDir dir;
  LineList list;
  list.LoadFromText("keep\n");
  EXPECT_THROW(list.LoadFromFile(dir.File("missing.txt")), EFOpenError);
  // The folder "missing" does not exist, so the save fails at creating the file, before any line
  // is written.
  EXPECT_THROW(list.SaveToFile(dir.File("missing/out.txt")), EFCreateError);
  // This device can be opened but reports a full disk on writing, which separates the write error
  // from the create error above.
  EXPECT_THROW(list.SaveToFile("/dev/full"), EWriteError);
  // The failed load must not have cleared the list, nor the failed saves changed it.
  EXPECT_EQ(LinesOf(list), (Lines{"keep"}));
}

}  // namespace
