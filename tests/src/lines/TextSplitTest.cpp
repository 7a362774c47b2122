/*
 * Checks that splitting a text in chunks, on one or more threads, gives the same lines as
 * SplitSequential does in one pass. Results are reduced to offset and length pairs and compared as
 * lists, so order counts as well. SplitSequential is the yardstick: the tests establish agreement
 * with it and do not spell out the line rules themselves.
 */
#include "src/lines/TextSplit.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

Pairs PairsOf(const textsplit::Lines& lines) {
  Pairs pairs;
  for (const textsplit::Line& line : lines) pairs.emplace_back(line.offset, line.length);
  return pairs;
}

Pairs Sequential(const std::string& text) {
  textsplit::Lines lines;
  textsplit::SplitSequential(text.data(), text.size(), lines);
  return PairsOf(lines);
}

// Every chunk size up to past the text's length, on one and on several threads.
void ExpectChunksSplitAlike(const std::string& text, const std::string& name) {
  Pairs expected = Sequential(text);
  // Sizes run 1, 2 and so on to 40, then 77, 114 and up in steps of 37. An empty text still gets
  // one round, with chunk 1.
  for (size_t chunk = 1; chunk <= text.size() + 1; chunk += chunk < 40 ? 1 : 37) {
    for (unsigned threads : {1u, 3u}) {
      textsplit::Lines lines;
      textsplit::Split(text.data(), text.size(), threads, chunk, lines);
      // A mismatch leaves only this helper; the calling test goes on with its next text.
      ASSERT_EQ(PairsOf(lines), expected)
          << name << ", chunks of " << chunk << " on " << threads << " threads";
    }
  }
}

TEST(TextSplit, ChunksJoinExactlyAsOnePass) {
  // Breaks and NULs on both sides of every chunk edge, at the start and at the end.
  const std::string bytes[] = {"\r\n", "\r",  "\n",     "\n\r",   "\r\r\n", "\n\n",
                               "x\r",  "\ny", "xy\r\n", "\r\n\r", "x",      "\r\n\n"};
  for (const std::string& edge : bytes) {
    // The count form is needed for the NUL: a string built from the literal "\0" would be empty.
    for (const std::string& nul : {std::string(), std::string(1, '\0')}) {
      ExpectChunksSplitAlike(edge + nul + edge, "edge case");
      ExpectChunksSplitAlike(nul + edge, "NUL first");
      ExpectChunksSplitAlike("abc" + edge + "def" + nul, "ends in NUL");
    }
  }
  ExpectChunksSplitAlike("", "empty");
  // Random texts rich in breaks, with runs longer than the 16 bytes read at once.
  std::mt19937 random(3);
  const char alphabet[] = {'\r', '\n', '\r', '\n', 'a', 'b', '\0'};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    size_t size = random() % 120;
    bool nuls = round % 3 == 0;
    while (text.size() < size) {
      // A modulus of 6 leaves out the last letter, so the NUL must stay last in alphabet.
      char c = alphabet[random() % (nuls ? 7 : 6)];
      // One time in eight this adds a run of 1 to 20 equal bytes, so a text can pass size by up to
      // 19.
      text.append(random() % 8 == 0 ? 1 + random() % 20 : 1, c);
    }
    ExpectChunksSplitAlike(text, "random text " + std::to_string(round));
  }
}

TEST(TextSplit, LargeTextOnManyThreads) {
  std::mt19937 random(9);
  std::string text;
  while (text.size() < 3000000) {
    text.append(random() % 30, 'w');
    const char* breaks[] = {"\r\n", "\n", "\r", "\n\r"};
    text += breaks[random() % 4];
  }
  Pairs expected = Sequential(text);
  // The first size cuts the text into 733 chunks, far more than the 8 threads; the second gives 3,
  // fewer than the threads.
  for (size_t chunk : {size_t{4093}, size_t{1} << 20}) {
    textsplit::Lines lines;
    textsplit::Split(text.data(), text.size(), 8, chunk, lines);
    EXPECT_TRUE(PairsOf(lines) == expected) << "chunks of " << chunk;
    // Equal capacity and count mean the joined list holds no spare room.
    EXPECT_EQ(lines.capacity(), expected.size()) << "chunks of " << chunk;
  }
  text[text.size() / 2] = '\0';
  textsplit::Lines lines;
  textsplit::Split(text.data(), text.size(), 8, 4093, lines);
  EXPECT_TRUE(PairsOf(lines) == Sequential(text)) << "NUL halfway";
}

}  // namespace
