#include "platform/system/MbcsText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/system/CodePage.h"

namespace {

constexpr int kUtf8 = codepage::kUtf8;
constexpr int kGbk = codepage::kGbk;
constexpr int kWestern = codepage::kWestern;

std::vector<size_t> CharStarts(std::string_view text, int codePage) {
  std::vector<size_t> starts;
  for (size_t pos = 0; pos < text.size(); pos += mbcs::CharLength(text, pos, codePage)) {
    starts.push_back(pos);
  }
  return starts;
}

std::string Hex(std::string_view text) {
  std::string hex;
  for (char c : text) {
    char byte[4];
    std::snprintf(byte, sizeof byte, " %02X", static_cast<unsigned char>(c));
    hex += byte;
  }
  return hex;
}

// The bytes on which the panel text, the filter parsing and the save name's extension once
// disagreed: 0x80, 0xF8 to 0xFF and a lead byte at the end.
TEST(MbcsCharLength, BytesThatOpenNoCharacterAndLeadBytesAtTheEndStandAlone) {
  struct Case {
    std::string text;
    int codePage;
    std::vector<size_t> starts;
  };
  std::vector<Case> cases = {
      {"\x80z", kUtf8, {0, 1}},
      {"\xC2\x80z", kUtf8, {0, 2}},
      {"\xF0\x9F\x98\x80z", kUtf8, {0, 4}},
      {"z\xE6", kUtf8, {0, 1}},
      {"z\xE6\x96", kUtf8, {0, 1}},
      {"z\xF0\x9F\x98", kUtf8, {0, 1}},
      {"\xE6z", kUtf8, {0, 1}},  // a lead byte cut short by a 7-bit one
      {"\x80z", kGbk, {0, 1}},
      {"\xFFz", kGbk, {0, 1}},
      {"\x81|", kGbk, {0}},  // a lead byte takes the byte after it, even a "|"
      {"z\x81", kGbk, {0, 1}},
      {"\xB9\xFD\xB9", kGbk, {0, 2}},
      {"\xF8\x80\xFF", kWestern, {0, 1, 2}},
  };
  for (int b = 0xF8; b <= 0xFF; ++b) {
    const std::string lead(1, static_cast<char>(b));
    // Under UTF-8 they open no sequence: the continuation bytes after them stand alone too.
    cases.push_back({lead + "\x80\x80\x80", kUtf8, {0, 1, 2, 3}});
    cases.push_back({"z" + lead, kUtf8, {0, 1}});
    // Under 936 all but 0xFF open a double-byte character; at the end it stands alone.
    if (b < 0xFF) {
      cases.push_back({lead + "\x80\x80", kGbk, {0, 2}});
      cases.push_back({"z" + lead, kGbk, {0, 1}});
    } else {
      cases.push_back({lead + "\x80\x80", kGbk, {0, 1, 2}});
    }
  }
  for (const Case& c : cases) {
    EXPECT_EQ(CharStarts(c.text, c.codePage), c.starts)
        << "bytes" << Hex(c.text) << " under " << c.codePage;
  }
}

TEST(MbcsCut, NeverEndsInsideACharacter) {
  EXPECT_EQ(mbcs::Cut(std::string(300, 'n'), 260, kUtf8).size(), 260u);
  EXPECT_EQ(mbcs::Cut(std::string(259, 'n') + "\xE6\x96\x87", 260, kUtf8).size(), 259u);
  EXPECT_EQ(mbcs::Cut(std::string(259, 'n') + "\xCC\xE1", 260, kGbk).size(), 259u);
  EXPECT_EQ(mbcs::Cut(std::string(259, 'n') + "\xCC\xE1", 260, kWestern).size(), 260u);
  EXPECT_EQ(mbcs::Cut("short", 260, kUtf8), "short");
}

}  // namespace
