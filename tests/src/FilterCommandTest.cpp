/*
 * Runs the filter command against a scripted host and checks what the user would see and what ends
 * up on disk. The command reads a path from the host, loads and sorts the lines, deletes repeats
 * while letting the host process messages, then asks for a name, saves and reports. ScriptedHost
 * supplies the answers and logs the dialogs and texts in order, so most tests compare one list of
 * events. Hooks in the host throw or start a second run at a chosen moment. The fixed texts and
 * the rule for the .txt ending are checked on their own first.
 */
#include "src/FilterCommand.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/Paths.h"
#include "src/FixedTexts.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using Events = std::vector<std::string>;

// These texts are spelled as UTF-8 bytes, so the charset the compiler assumes for the source plays
// no part. ScriptedHost converts what the command shows to UTF-8 before comparing.
const std::string kCaptionUtf8 = "\xE6\x8F\x90\xE7\xA4\xBA";  // 提示
const std::string kMissingUtf8 =
    "\xE8\xA6\x81\xE8\xBF\x87\xE6\xBB\xA4\xE7\x9A\x84\xE6\x96\x87\xE4\xBB\xB6\xE4\xB8\x8D\xE5"
    "\xAD\x98\xE5\x9C\xA8!";  // 要过滤的文件不存在!
const std::string kFailedUtf8 =
    "\xE8\xBF\x87\xE6\xBB\xA4\xE5\x8F\x91\xE7\x94\x9F\xE4\xBA\x86\xE9\x94\x99\xE8\xAF\xAF\xEF"
    "\xBC\x8C\xE8\xAF\xB7\xE6\xA3\x80\xE6\x9F\xA5\xE6\x96\x87\xE4\xBB\xB6\xE4\xB8\xAD\xE6\x98"
    "\xAF\xE5\x90\xA6\xE6\x9C\x89\xE7\xA9\xBA\xE6\xA0\xBC\xEF\xBC\x9F";  // 过滤发生了错误，请检查文件中是否有空格？
const std::string kDoneUtf8 =
    "\xE8\xBF\x87\xE6\xBB\xA4\xE9\x87\x8D\xE5\xA4\x8D\xE5\xAE\x8C\xE6\x88\x90";  // 过滤重复完成

// Builds the expected status line independently of StatusSummary(), so the two can be held against
// each other. The time is unsigned, like the tick difference it stands for.
std::string Report(int loaded, int deleted, unsigned ms) {
  // 待过滤数据：<loaded>条，成功删除重复数据：<deleted>条，耗时：<ms>毫秒
  return "\xE5\xBE\x85\xE8\xBF\x87\xE6\xBB\xA4\xE6\x95\xB0\xE6\x8D\xAE\xEF\xBC\x9A" +
         std::to_string(loaded) +
         "\xE6\x9D\xA1\xEF\xBC\x8C\xE6\x88\x90\xE5\x8A\x9F\xE5\x88\xA0\xE9\x99\xA4\xE9\x87\x8D"
         "\xE5\xA4\x8D\xE6\x95\xB0\xE6\x8D\xAE\xEF\xBC\x9A" +
         std::to_string(deleted) + "\xE6\x9D\xA1\xEF\xBC\x8C\xE8\x80\x97\xE6\x97\xB6\xEF\xBC\x9A" +
         std::to_string(ms) + "\xE6\xAF\xAB\xE7\xA7\x92";
}

// A host that plays its part from a script and writes down every operation, texts in UTF-8.
class ScriptedHost : public FilterHost {
 public:
  // Read through ReadPath(), so a hook can change it while a command is running.
  std::string path;
  std::optional<bool> fileExists;                  // unset: ask the file system
  // The last reading is never used up. A test that scripts none reads 0 each time and so expects 0
  // ms.
  std::deque<uint32_t> ticks;                      // the readings in turn; then the last one again
  // One entry is used for each dialog, in the order the dialogs open, whichever run opens them.
  std::deque<std::optional<std::string>> answers;  // confirmed names; nullopt: Cancel
  // Kept between runs on the same host, as the name in a real dialog would be.
  std::string fileName;                            // the save dialog's FileName
  std::function<void(int call)> onProcess;         // runs inside each ProcessMessages
  // Gets the text in UTF-8, after the message is in the event log. A hook that throws therefore
  // still leaves its message recorded.
  std::function<void(const std::string& text)> onMessage;
  // Runs before the report is logged, the other way round from onMessage: a report that throws
  // leaves no event.
  std::function<void()> onReport;
  int processed = 0;
  Events events;

  std::string ReadPath() override { return path; }
  bool FileExists(const std::string& p) override {
    return fileExists ? *fileExists : paths::FileExists(p);
  }
  // The caption is checked here for every message, so the tests list only the texts.
  void ShowMessage(const std::string& text, const std::string& caption) override {
    std::string utf8 = Utf8(text);
    EXPECT_EQ(Utf8(caption), kCaptionUtf8);
    events.push_back("message " + utf8);
    if (onMessage) onMessage(utf8);
  }
  void ProcessMessages() override {
    // Counted before the hook runs, so the first call is number 1 and a call that throws is
    // counted too.
    ++processed;
    if (onProcess) onProcess(processed);
  }
  uint32_t TickCount() override {
    if (ticks.size() > 1) {
      uint32_t t = ticks.front();
      ticks.pop_front();
      return t;
    }
    return ticks.empty() ? 0 : ticks.front();
  }
  void SetSaveFilter(const std::string& filter) override { events.push_back("filter " + filter); }
  bool ExecuteSaveDialog() override {
    // Logs the name the dialog opens with, before the scripted answer replaces it.
    events.push_back("dialog from " + fileName);
    if (answers.empty()) {
      // Fails the test but returns as if cancelled, so the command can end instead of reading from
      // an empty queue.
      ADD_FAILURE() << "save dialog not scripted";
      return false;
    }
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    // Cancel leaves fileName as it was.
    if (!answer) return false;
    fileName = *answer;
    return true;
  }
  std::string SaveFileName() override { return fileName; }
  void SetSaveFileName(const std::string& name) override {
    events.push_back("name " + name);
    fileName = name;
  }
  void SetReport(const std::string& text) override {
    if (onReport) onReport();
    events.push_back("report " + Utf8(text));
  }

  // Texts arrive in the system code page, which the fixture sets to UTF-8.
  static std::string Utf8(const std::string& text) {
    return codepage::Convert(text, codepage::SystemCodePage(), codepage::kUtf8);
  }
};

// The command sorts by the user's collation: the root rules make the expected orders hold
// whatever locale the tests run under.
class FilterCommandTest : public ::testing::Test {
 protected:
  // The code page is set outside the fixture object, so it would carry over to later tests if
  // TearDown() did not set it back.
  void SetUp() override { codepage::SetSystemCodePage(codepage::kUtf8); }
  void TearDown() override { codepage::SetSystemCodePage(0); }
  ScopedEnv locale_{{"LC_ALL", "C.UTF-8"}};
  // A new directory for each test, which is why file names can repeat and whole listings can be
  // compared.
  TempDir dir_;
};

// The constants hold GBK bytes, two for each Chinese character and full-width sign and one for
// ASCII. The missing-file text has nine characters and a plain "!", so 19 bytes.
TEST(FixedTexts, AreTheGbkFormsWithTheirByteCounts) {
  struct Case {
    std::string_view gbk;
    std::string utf8;
    size_t bytes;
  } cases[] = {
      {fixedtexts::kCaption, kCaptionUtf8, 4},
      {fixedtexts::kFileMissing, kMissingUtf8, 19},
      {fixedtexts::kFilterFailed, kFailedUtf8, 40},
      {fixedtexts::kFilterDone, kDoneUtf8, 12},
      {fixedtexts::kReportLoaded,
       "\xE5\xBE\x85\xE8\xBF\x87\xE6\xBB\xA4\xE6\x95\xB0\xE6\x8D\xAE\xEF\xBC\x9A", 12},
      {fixedtexts::kReportDeleted,
       "\xE6\x9D\xA1\xEF\xBC\x8C\xE6\x88\x90\xE5\x8A\x9F\xE5\x88\xA0\xE9\x99\xA4\xE9\x87\x8D\xE5"
       "\xA4\x8D\xE6\x95\xB0\xE6\x8D\xAE\xEF\xBC\x9A",
       22},
      {fixedtexts::kReportCountEnd, "\xE6\x9D\xA1\xEF\xBC\x8C", 4},
      {fixedtexts::kReportElapsed, "\xE8\x80\x97\xE6\x97\xB6\xEF\xBC\x9A", 6},
      {fixedtexts::kReportMilliseconds, "\xE6\xAF\xAB\xE7\xA7\x92", 4},
      {fixedtexts::kTxtExtension, ".txt", 4},
      {fixedtexts::kTxtFilter, "*.txt|*.txt", 11},
  };
  for (const Case& c : cases) {
    // Converts from UTF-8 to GBK and not back, so the constant must match byte for byte.
    EXPECT_EQ(codepage::Convert(c.utf8, codepage::kUtf8, codepage::kGbk), c.gbk) << c.utf8;
    EXPECT_EQ(c.gbk.size(), c.bytes) << c.utf8;
  }
  EXPECT_EQ(codepage::Convert(StatusSummary(10, 3, 16), codepage::kGbk, codepage::kUtf8),
            Report(10, 3, 16));
  // The largest 32-bit time must be printed unsigned, not as -1.
  EXPECT_EQ(codepage::Convert(StatusSummary(0, 0, 4294967295u), codepage::kGbk, codepage::kUtf8),
            Report(0, 0, 4294967295u));
}

// The last dot counts as the start of an extension only if it comes after the last separator,
// which may be "\", ":" or "/". Otherwise ".txt" is appended. So "dir.x\name" keeps its dot, and
// "a.b.c" loses only ".c".
TEST(TxtFileName, MakesTheExtensionTxt) {
  struct Case {
    std::string name;
    // Decides whether a 5C byte is a separator. In "x.y" followed by D5 5C, GBK sees one character
    // and the dot starts the extension, giving "x.txt". UTF-8 sees a "\" after the dot, so the
    // whole name stays and ".txt" follows.
    int codePage;
    std::string result;
  } cases[] = {
      {"out", codepage::kUtf8, "out.txt"},
      {"out.TXT", codepage::kUtf8, "out.txt"},
      {"out.txt", codepage::kUtf8, "out.txt"},
      {"a.b.c", codepage::kUtf8, "a.b.txt"},
      {"a.txt.bak", codepage::kUtf8, "a.txt.txt"},
      {"name.", codepage::kUtf8, "name.txt"},
      {"dir.x\\name", codepage::kUtf8, "dir.x\\name.txt"},
      {"C:name", codepage::kUtf8, "C:name.txt"},
      {"my.files/out", codepage::kUtf8, "my.files/out.txt"},  // "/" separates folders here
      {"/tmp/my.files/out.csv", codepage::kUtf8, "/tmp/my.files/out.txt"},
      {"", codepage::kUtf8, ".txt"},
      // x.y誠: the last byte of 誠 (D5 5C) has the value of "\", but is its second byte.
      {"x.y\xD5\x5C", codepage::kGbk, "x.txt"},
      {"x.y\xD5\x5C", codepage::kUtf8, "x.y\xD5\x5C.txt"},
      {"a.\xD5", codepage::kGbk, "a.txt"},  // a lead byte at the end stands alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TxtFileName(c.name, c.codePage), c.result) << c.name << " under " << c.codePage;
  }
  // Confirms that D5 5C really is that character in GBK, which the two cases above depend on.
  EXPECT_EQ(codepage::Convert("x.y\xE8\xAA\xA0", codepage::kUtf8, codepage::kGbk), "x.y\xD5\x5C");
}

TEST_F(FilterCommandTest, WithoutAFileOnlyTheMissingFileMessageComes) {
  // This file exists so that the patterns "*.txt" and "?.txt" would match something if they were
  // expanded. They must be taken as plain names that do not exist.
  std::string file = dir_.Write("a.txt", "x\n");
  std::filesystem::create_directory(dir_.File("folder"));
  for (std::string path : {std::string(), dir_.File("folder"), dir_.File("missing.txt"),
                           dir_.File("*.txt"), dir_.File("?.txt")}) {
    ScriptedHost host;
    host.path = path;
    RunFilterCommand(host);
    EXPECT_EQ(host.events, (Events{"message " + kMissingUtf8})) << path;
    // The command gives up before the pass over the lines begins.
    EXPECT_EQ(host.processed, 0) << path;
  }
}

// A line is deleted only if it equals its neighbour after sorting. "a", "A", "a" come out with the
// "A" between them, so all three stay. Of five lines with three empty ones, the empty ones sort
// together and two go. A line break at the end of the input starts no further line.
TEST_F(FilterCommandTest, FiltersSavesAndReports) {
  struct Case {
    const char* name;
    std::string input;
    std::string output;
    // Lines read, before any is deleted.
    int loaded;
    int deleted;
  } cases[] = {
      {"empty file", "", "", 0, 0},
      {"one line", "x", "x\r\n", 1, 0},
      {"b a b a", "b\na\nb\na\n", "a\r\nb\r\n", 4, 2},
      {"three equal lines", "x\nx\nx\n", "x\r\n", 3, 2},
      {"case and trailing spaces count", "a \nA\na\n", "a\r\nA\r\na \r\n", 3, 0},
      {"a A a stays", "a\nA\na\n", "a\r\nA\r\na\r\n", 3, 0},
      {"one empty line remains", "\nx\n\ny\n\n", "\r\nx\r\ny\r\n", 5, 2},
      {"10 lines, 3 repeats", "j\nc\na\nd\nb\nc\ne\na\nf\nc\n",
       "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\nj\r\n", 10, 3},
  };
  for (const Case& c : cases) {
    ScriptedHost host;
    host.path = dir_.Write("in.txt", c.input);
    // The pass is timed by two readings: 1016 - 1000 = 16 ms in the report.
    host.ticks = {1000, 1016};
    host.answers = {dir_.File("out.txt")};
    RunFilterCommand(host);
    // No "name" event: the chosen name already ends in ".txt" and is not set again.
    EXPECT_EQ(host.events,
              (Events{"filter *.txt|*.txt", "dialog from ",
                      "report " + Report(c.loaded, c.deleted, 16), "message " + kDoneUtf8}))
        << c.name;
    // The output has CRLF after every line, whatever the input used. Each case overwrites the file
    // of the one before.
    EXPECT_EQ(TempDir::Read(dir_.File("out.txt")), c.output) << c.name;
    // Messages are processed once per position, also at position 0.
    EXPECT_EQ(host.processed, c.loaded) << c.name;
  }
}

TEST_F(FilterCommandTest, UnderGbkTheTextsAreTheGbkBytes) {
  // Replaces the UTF-8 that SetUp() chose, so the command's texts should now reach the host
  // unconverted.
  codepage::SetSystemCodePage(codepage::kGbk);
  // Keeps the texts as they arrive. The base class would convert them and so hide a wrong
  // encoding.
  struct Host : ScriptedHost {
    std::vector<std::string> raw;
    void ShowMessage(const std::string& text, const std::string& caption) override {
      EXPECT_EQ(caption, fixedtexts::kCaption);
      raw.push_back(text);
    }
    void SetReport(const std::string& text) override { raw.push_back(text); }
  } host;
  host.path = dir_.Write("in.txt", "a\na\n");
  host.ticks = {5, 9};
  host.answers = {dir_.File("out.txt")};
  RunFilterCommand(host);
  // The report comes first, then the closing message, both compared as raw bytes.
  EXPECT_EQ(host.raw, (std::vector<std::string>{StatusSummary(2, 1, 4),
                                                std::string(fixedtexts::kFilterDone)}));
}

TEST_F(FilterCommandTest, ElapsedTimeSurvivesTheTickWrap) {
  ScriptedHost host;
  host.path = dir_.Write("in.txt", "x\n");
  // The counter passes zero between the readings: 0x10 - 0xFFFFFFF0 is 0x20 in 32-bit unsigned
  // arithmetic, so 32 ms.
  host.ticks = {0xFFFFFFF0u, 0x10u};
  host.answers = {dir_.File("out.txt")};
  RunFilterCommand(host);
  // Event 2 follows the filter and the dialog.
  EXPECT_EQ(host.events.at(2), "report " + Report(1, 0, 32));
}

TEST_F(FilterCommandTest, TheCorrectedNameStaysInTheDialog) {
  ScriptedHost host;
  host.path = dir_.Write("in.txt", "b\na\n");
  // One answer for each of the two runs. The first needs its ending put into lower case.
  host.answers = {dir_.File("out.TXT"), dir_.File("kept.txt")};
  RunFilterCommand(host);
  RunFilterCommand(host);
  EXPECT_EQ(host.events.at(1), "dialog from ");
  EXPECT_EQ(host.events.at(2), "name " + dir_.File("out.txt"));
  // The second run starts from the corrected name and leaves a ".txt" name alone.
  EXPECT_EQ(host.events.at(6), "dialog from " + dir_.File("out.txt"));
  // Stands where a "name" event would be if the second name had been corrected. rfind from
  // position 0 tests for the prefix.
  EXPECT_EQ(host.events.at(7).rfind("report ", 0), 0u);
  EXPECT_EQ(TempDir::Read(dir_.File("out.txt")), "a\r\nb\r\n");
  EXPECT_EQ(TempDir::Read(dir_.File("kept.txt")), "a\r\nb\r\n");
  // No "out.TXT" is left behind, so the name is corrected before the file is created.
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"in.txt", "kept.txt", "out.txt"}));
}

TEST_F(FilterCommandTest, TheInputFileCanBeChosenAsTheOutput) {
  ScriptedHost host;
  host.path = dir_.Write("in.txt", "b\na\nb\n");
  // Works only if the input is completely loaded before the same file is opened for writing.
  host.answers = {host.path};
  RunFilterCommand(host);
  EXPECT_EQ(TempDir::Read(host.path), "a\r\nb\r\n");
}

TEST_F(FilterCommandTest, CancelWritesAndReportsNothing) {
  ScriptedHost host;
  host.path = dir_.Write("in.txt", "b\na\n");
  host.answers = {std::nullopt};
  RunFilterCommand(host);
  // The dialog comes after the pass, so the lines are already filtered in memory. Cancel ends the
  // run without a closing message.
  EXPECT_EQ(host.events, (Events{"filter *.txt|*.txt", "dialog from "}));
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"in.txt"}));
}

// Once the path is accepted, a failure in loading, saving or reporting becomes the failure message
// and ends the run. The events before it show how far the run got.
TEST_F(FilterCommandTest, FailuresOutsideThePassEndTheRun) {
  std::string readOnly = dir_.Write("readonly.txt", "old");
  chmod(readOnly.c_str(), 0444);
  struct Case {
    const char* name;
    // Called after the usual path and answer are set, so each case changes only what it needs.
    std::function<void(ScriptedHost&)> arrange;
    Events events;
  } cases[] = {
      {"the file goes before it is loaded",
       [&](ScriptedHost& h) {
         // Overrides the existence check, so the missing file is noticed only when it is loaded.
         h.fileExists = true;
         h.path = dir_.File("gone.txt");
       },
       {"message " + kFailedUtf8}},
      {"a read-only output",
       [&](ScriptedHost& h) { h.answers = {readOnly}; },
       {"filter *.txt|*.txt", "dialog from ", "message " + kFailedUtf8}},
      {"the report fails",
       [&](ScriptedHost& h) { h.onReport = [] { throw std::runtime_error("panel"); }; },
       {"filter *.txt|*.txt", "dialog from ", "message " + kFailedUtf8}},
      {"the last message box fails",
       [&](ScriptedHost& h) {
         // Throws for the closing text alone. The failure message that follows goes through the
         // same hook and must get through.
         h.onMessage = [](const std::string& text) {
           if (text == kDoneUtf8) throw std::runtime_error("box");
         };
       },
       {"filter *.txt|*.txt", "dialog from ", "report " + Report(2, 0, 0), "message " + kDoneUtf8,
        "message " + kFailedUtf8}},
  };
  for (const Case& c : cases) {
    ScriptedHost host;
    host.path = dir_.Write("in.txt", "b\na\n");
    host.answers = {dir_.File("out.txt")};
    c.arrange(host);
    RunFilterCommand(host);
    EXPECT_EQ(host.events, c.events) << c.name;
  }
  // The failed save must leave the old contents in place.
  EXPECT_EQ(TempDir::Read(readOnly), "old");
}

// Unlike the failures above, one inside the pass does not stop the command. It shows the message,
// then saves and reports with the lines as they stand at that moment.
TEST_F(FilterCommandTest, AFailureInThePassIsShownAndTheRunGoesOn) {
  ScriptedHost host;
  host.path = dir_.Write("in.txt", "a\nb\nb\nc\nc\n");  // sorted: a b b c c
  host.ticks = {100, 150};
  host.answers = {dir_.File("out.txt")};
  // Position 4 deletes a "c", then the messages of position 3 fail.
  host.onProcess = [](int call) {
    // The pass runs from the last line to the first, so call 1 belongs to position 4 and call 2 to
    // position 3. The second "b" is not reached.
    if (call == 2) throw std::runtime_error("in a message handler");
  };
  RunFilterCommand(host);
  // The failure message comes before the dialog. One line of five was deleted, and the second tick
  // is still read: 150 - 100 = 50 ms.
  EXPECT_EQ(host.events, (Events{"message " + kFailedUtf8, "filter *.txt|*.txt", "dialog from ",
                                 "report " + Report(5, 1, 50), "message " + kDoneUtf8}));
  EXPECT_EQ(host.processed, 2);
  EXPECT_EQ(TempDir::Read(dir_.File("out.txt")), "a\r\nb\r\nb\r\nc\r\n");
}

// A message handler may start the command again. The inner run completes, dialog and all, inside
// the outer one's first ProcessMessages(), and the outer run must then continue with its own lines
// and start time.
TEST_F(FilterCommandTest, ARunStartedDuringThePassFinishesFirst) {
  ScriptedHost host;
  std::string outer = dir_.Write("outer.txt", "y\nx\ny\n");
  std::string inner = dir_.Write("inner.txt", "q\nq\n");
  host.path = outer;
  // Taken in the order outer start, inner start, inner end, outer end. The inner run lasts 25 - 20
  // = 5 ms, the outer 40 - 10 = 30 ms.
  host.ticks = {10, 20, 25, 40};
  // The inner run reaches its dialog first, so its answer stands first.
  host.answers = {dir_.File("inner-out.txt"), dir_.File("outer-out")};
  host.onProcess = [&](int call) {
    // Only the first call starts a run. The inner run's own calls come here as 2 and 3 and would
    // otherwise nest without end.
    if (call == 1) {
      host.path = inner;  // the box was edited meanwhile; the running command does not reread it
      RunFilterCommand(host);
    }
  };
  RunFilterCommand(host);
  // The outer dialog opens with the inner run's name, because both runs share the host's fileName.
  EXPECT_EQ(host.events, (Events{"filter *.txt|*.txt", "dialog from ", "report " + Report(2, 1, 5),
                                 "message " + kDoneUtf8, "filter *.txt|*.txt",
                                 "dialog from " + dir_.File("inner-out.txt"),
                                 "name " + dir_.File("outer-out.txt"), "report " + Report(3, 1, 30),
                                 "message " + kDoneUtf8}));
  EXPECT_EQ(TempDir::Read(dir_.File("inner-out.txt")), "q\r\n");
  EXPECT_EQ(TempDir::Read(dir_.File("outer-out.txt")), "x\r\ny\r\n");
  // Three lines in the outer run and two in the inner, counted by the same host.
  EXPECT_EQ(host.processed, 3 + 2);
}

// Reading the path and showing the missing-file message are not covered by the failure message. An
// exception there passes on to the caller.
TEST_F(FilterCommandTest, FailuresBeforeTheListExistsLeaveTheCommand) {
  struct ThrowingPath : ScriptedHost {
    std::string ReadPath() override { throw std::runtime_error("path box"); }
  } pathHost;
  EXPECT_THROW(RunFilterCommand(pathHost), std::runtime_error);

  ScriptedHost boxHost;
  boxHost.path = dir_.File("missing.txt");
  // Throws on the first message, which for a missing path is the missing-file one.
  boxHost.onMessage = [](const std::string&) { throw std::runtime_error("box"); };
  EXPECT_THROW(RunFilterCommand(boxHost), std::runtime_error);
}

}  // namespace
