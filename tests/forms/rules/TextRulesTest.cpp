#include <gtest/gtest.h>

#include <string>

#include "platform/forms/rules/ApplicationTitle.h"
#include "platform/forms/rules/BoxTexts.h"
#include "platform/forms/rules/FileFilter.h"
#include "platform/forms/rules/ShowCommand.h"
#include "platform/system/CodePage.h"

namespace {

constexpr int kUtf8 = codepage::kUtf8;
constexpr int kGbk = codepage::kGbk;
constexpr int kWestern = codepage::kWestern;

TEST(ErrorBoxText, AppendsFullStopAfterCharactersAboveIt) {
  struct Case {
    const char* message;
    int codePage;
    const char* shown;
  } cases[] = {
      {"Out of memory", kUtf8, "Out of memory."},
      {"List index out of bounds (5)", kUtf8, "List index out of bounds (5)"},
      {"Done.", kUtf8, "Done."},
      {"Stop!", kUtf8, "Stop!"},
      {"a,", kUtf8, "a,"},
      {"trailing space ", kUtf8, "trailing space "},
      {"", kUtf8, ""},
      {"/", kUtf8, "/."},  // 0x2F is the first byte above "."
      {"-", kUtf8, "-"},   // 0x2D is below it
      {"文件不存在", kUtf8, "文件不存在."},
      // GBK "提示": a double-byte last character always gets the full stop.
      {"\xCC\xE1\xCA\xBE", kGbk, "\xCC\xE1\xCA\xBE."},
      // 1252 "é" is one byte above ".".
      {"caf\xE9", kWestern, "caf\xE9."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorBoxText(c.message, c.codePage), c.shown) << "message \"" << c.message << "\"";
  }
}

TEST(StartupErrorText, NamesClassModuleAndAddressAndEndsTheMessage) {
  EXPECT_EQ(StartupErrorText("EResNotFound", "Project1", 0x0012ABCD, "Resource TForm1 not found"),
            "Exception EResNotFound in module Project1 at 0012ABCD.\n"
            "Resource TForm1 not found.\n");
  // A message that already ends with a full stop, and an empty one, get none.
  EXPECT_EQ(StartupErrorText("EReadError", "m", 0, "Bad."),
            "Exception EReadError in module m at 00000000.\nBad.\n");
  EXPECT_EQ(StartupErrorText("Exception", "m", 0, ""),
            "Exception Exception in module m at 00000000.\n\n");
}

TEST(RuntimeErrorText, RightAlignsTheNumberAndShowsEightHexDigits) {
  EXPECT_EQ(RuntimeErrorText(217, 0x40A1B2), "Runtime error 217 at 0040A1B2");
  EXPECT_EQ(RuntimeErrorText(5, 0xABCDEF01), "Runtime error   5 at ABCDEF01");
}

TEST(ErrorBoxCaption, CutsTheTitleAt255BytesOnACharacterBoundary) {
  EXPECT_EQ(ErrorBoxCaption(std::string(300, 'a'), kUtf8), std::string(255, 'a'));
  // 254 ASCII bytes then a two-byte GBK character: cutting at 255 would split it.
  const std::string title = std::string(254, 'a') + "\xCC\xE1";
  EXPECT_EQ(ErrorBoxCaption(title, kGbk), std::string(254, 'a'));
  EXPECT_EQ(ErrorBoxCaption("Filter", kUtf8), "Filter");
}

TEST(ApplicationTitle, KeepsFirstByteLowersTheRestCutsAtFirstFullStop) {
  struct Case {
    const char* path;
    int codePage;
    const char* title;
  } cases[] = {
      {"/opt/tools/FILTER.EXE", kUtf8, "Filter"},
      {"/opt/tools/dedup.tool.exe", kUtf8, "dedup"},
      {"/opt/tools/Tool.EXE", kUtf8, "Tool"},
      {"/usr/local/bin/Project1", kUtf8, "Project1"},
      {"/home/a.b/NAME", kUtf8, "Name"},  // a full stop in a folder does not count
      {"PROGRAM", kUtf8, "Program"},
      {".hidden", kUtf8, ""},
      // 1252 "ÉCOLE" -> "École": non-ASCII letters are lower-cased in the code page.
      {"/x/\xC9"
       "COLE.EXE",
       kWestern,
       "\xC9"
       "cole"},
      {"/x/A\xC9.EXE", kWestern, "A\xE9"},
      // GBK "丂" (0x81 0x41): its second byte looks like "A" but belongs to the character.
      {"/x/X\x81\x41"
       "B.EXE",
       kGbk,
       "X\x81\x41"
       "b"},
      {"/x/\xC3\x89TAT", kUtf8, "\xC3\x89tat"},  // UTF-8 "ÉTAT": first character kept whole
      {"/x/A\xC3\x89", kUtf8, "A\xC3\xA9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplicationTitle(c.path, c.codePage), c.title) << "path " << c.path;
  }
}

TEST(ParseFilter, SplitsPairsAtBarsOutsideDoubleByteCharacters) {
  struct Case {
    const char* filter;
    int codePage;
    std::vector<std::pair<std::string, std::string>> types;
  } cases[] = {
      {"*.txt|*.txt", kUtf8, {{"*.txt", "*.txt"}}},
      {"", kUtf8, {}},
      {"Text|*.txt|All|*.*", kUtf8, {{"Text", "*.txt"}, {"All", "*.*"}}},
      {"Text|*.txt|Dangling", kUtf8, {{"Text", "*.txt"}}},
      {"Both|*.txt;*.log", kUtf8, {{"Both", "*.txt;*.log"}}},
      // GBK 0x81 0x7C: the second byte has the value of "|" but is no separator.
      {"A\x81|B|*.b", kGbk, {{"A\x81|B", "*.b"}}},
      {"A\x81|B|*.b", kWestern, {{"A\x81", "B"}}},
  };
  for (const Case& c : cases) {
    const std::vector<TFileType> parsed = ParseFilter(c.filter, c.codePage);
    ASSERT_EQ(parsed.size(), c.types.size()) << "filter " << c.filter;
    for (size_t i = 0; i < parsed.size(); ++i) {
      EXPECT_EQ(parsed[i].description, c.types[i].first) << "filter " << c.filter;
      EXPECT_EQ(parsed[i].pattern, c.types[i].second) << "filter " << c.filter;
    }
  }
}

TEST(ShowCommand, FromIconicArgumentOrLauncherEnvironment) {
  struct Case {
    std::vector<std::string> arguments;
    const char* environment;
    int command;
  } cases[] = {
      {{"Project1"}, nullptr, SW_SHOWDEFAULT},
      {{"Project1", "-iconic"}, nullptr, SW_SHOWMINNOACTIVE},
      {{"-iconic"}, nullptr, SW_SHOWDEFAULT},  // the program's own name is no argument
      {{"Project1"}, "maximized", SW_SHOWMAXIMIZED},
      {{"Project1"}, "Minimized", SW_SHOWMINNOACTIVE},
      {{"Project1"}, "normal", SW_SHOWNORMAL},
      {{"Project1"}, "fullscreen", SW_SHOWDEFAULT},
      {{"Project1", "-iconic"}, "maximized", SW_SHOWMINNOACTIVE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowCommandFrom(c.arguments, c.environment), c.command)
        << "arguments " << c.arguments.size() << ", environment "
        << (c.environment ? c.environment : "(none)");
  }
}

}  // namespace
