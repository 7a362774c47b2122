/*
 * Builds an ini reader from literal text and compares its answers with hand-worked tables. One
 * test packs awkward lines into a single text: mixed line ends, blanks, a comment, a key before
 * the first section. The other repeats a section and a key to fix how duplicates merge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/skin/MemIniFile.h"

namespace {

TEST(MemIniFileTest, ReadsLinesSectionsAndKeys) {
  // A lone "\r" must end a line too: otherwise DESCRIPTION, which has to read as empty, would
  // swallow the EXBORDER line after it.
  const TMemIniFile ini(
      "stray=dropped before any section\r\n"
      "[GLOBALINFO]\r\n"
      "  MASTERBITMAP = MASTER.BMP  \r\n"
      "; a comment=not a key\n"
      "DESCRIPTION=\r"
      "EXBORDER=!XBORDER.PNG!2=3\n"
      "\t\n"
      "no equals sign here\r\n"
      "[ UPDOWNBTN ]\r\n"
      "=\r\n"
      "GLYPHMASK=@0345@0034@0372@0043@3@0");
  struct Case {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"GLOBALINFO", "MASTERBITMAP", "MASTER.BMP"},
      {"globalinfo", "masterbitmap", "MASTER.BMP"},
      {"GLOBALINFO", "DESCRIPTION", ""},
      {"GLOBALINFO", "EXBORDER", "!XBORDER.PNG!2=3"},  // split at the first "="
      {"GLOBALINFO", "; a comment", "default"},
      {"GLOBALINFO", "no equals sign here", "default"},
      {"GLOBALINFO", "stray", "default"},
      {"GLOBALINFO", "MISSING", "default"},
      {"MISSING", "MASTERBITMAP", "default"},
      {" UPDOWNBTN ", "", ""},  // "=" alone: an empty key with an empty value
      {" updownbtn ", "GLYPHMASK", "@0345@0034@0372@0043@3@0"},  // last line, no line end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected)
        << "[" << c.section << "] " << c.key;
  }
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"GLOBALINFO", " UPDOWNBTN "}));
  EXPECT_EQ(ini.ReadSection("GLOBALINFO"),
            (std::vector<std::string>{"MASTERBITMAP", "DESCRIPTION", "EXBORDER"}));
  EXPECT_TRUE(ini.ValueExists(" UPDOWNBTN ", ""));
  // Blanks inside the brackets belong to the section's name, while those around a key or value are
  // trimmed.
  EXPECT_FALSE(ini.SectionExists("UPDOWNBTN"));
}

TEST(MemIniFileTest, RepeatedSectionsContinueAndFirstKeyCounts) {
  // "[a]" continues "[A]" since names match with case ignored: L joins K there, while k=2 repeats
  // K=1 and loses.
  const TMemIniFile ini("[A]\nK=1\n[B]\nX=0\n[a]\nk=2\nL=3\n");
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ini.ReadString("A", "K", ""), "1");
  EXPECT_EQ(ini.ReadString("A", "L", ""), "3");
  EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string>{"K", "L"}));
}

}  // namespace
