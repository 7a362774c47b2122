// The filter command and the file layer with inputs that are not plain files in plain folders:
// pipes, devices and files of /proc as input, a pipe whose reader goes away as output, names
// holding "*" and "?", and a save that is killed before it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/Exceptions.h"
#include "platform/system/OutputFile.h"
#include "platform/system/Paths.h"
#include "src/FilterCommand.h"
#include "src/FixedTexts.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

std::string ForHost(std::string_view gbk) {
  return codepage::Convert(gbk, codepage::kGbk, codepage::SystemCodePage());
}

// The report's counts, without the milliseconds.
std::string Counts(int loaded, int deleted) {
  return ForHost(std::string(fixedtexts::kReportLoaded) + std::to_string(loaded) +
                 std::string(fixedtexts::kReportDeleted) + std::to_string(deleted) +
                 std::string(fixedtexts::kReportCountEnd));
}

// A host whose save dialog answers with saveAs (Cancel when unset) and which notes what the
// command showed: "missing", "failed", "done", "dialog" and "report <counts>".
class Host : public FilterHost {
 public:
  Host(std::string path, std::optional<std::string> saveAs)
      : path_(std::move(path)), saveAs_(std::move(saveAs)) {}

  std::vector<std::string> events;

  std::string ReadPath() override { return path_; }
  bool FileExists(const std::string& path) override { return paths::FileExists(path); }
  void ShowMessage(const std::string& text, const std::string&) override {
    if (text == ForHost(fixedtexts::kFileMissing)) {
      events.push_back("missing");
    } else if (text == ForHost(fixedtexts::kFilterFailed)) {
      events.push_back("failed");
    } else if (text == ForHost(fixedtexts::kFilterDone)) {
      events.push_back("done");
    } else {
      events.push_back("message " + text);
    }
  }
  void ProcessMessages() override {}
  uint32_t TickCount() override { return 0; }
  void SetSaveFilter(const std::string&) override {}
  bool ExecuteSaveDialog() override {
    events.push_back("dialog");
    if (saveAs_) name_ = *saveAs_;
    return saveAs_.has_value();
  }
  std::string SaveFileName() override { return name_; }
  void SetSaveFileName(const std::string& name) override { name_ = name; }
  void SetReport(const std::string& text) override {
    events.push_back("report " + text.substr(0, text.rfind(ForHost(fixedtexts::kReportElapsed))));
  }

 private:
  std::string path_;
  std::optional<std::string> saveAs_;
  std::string name_;
};

using Events = std::vector<std::string>;

class UnusualInputTest : public ::testing::Test {
 protected:
  void SetUp() override { codepage::SetSystemCodePage(codepage::kUtf8); }
  void TearDown() override { codepage::SetSystemCodePage(0); }

  Events Filter(const std::string& path, std::optional<std::string> saveAs) {
    Host host(path, std::move(saveAs));
    RunFilterCommand(host);
    return host.events;
  }

  ScopedEnv locale_{{"LC_ALL", "C.UTF-8"}};
  TempDir dir_;
};

// Lines "line 000000" up to count - 1, in descending order, so the output differs from the
// input.
std::string NumberedLines(int count) {
  std::string text;
  for (int i = count - 1; i >= 0; --i) {
    char line[32];
    snprintf(line, sizeof line, "line %06d\n", i);
    text += line;
  }
  return text;
}

TEST_F(UnusualInputTest, InputsThatTellNoSizeAreReadToTheirEnd) {
  // A pipe: its writer gives three lines and closes once they have been taken.
  std::string fifo = dir_.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int writer = open(fifo.c_str(), O_RDWR);  // a writer that is there before the reader
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "b\na\nb\n", 6), 6);
  std::thread closer([writer] {
    int waiting = 1;
    for (int polls = 0; polls < 10000 && waiting > 0; ++polls) {
      ioctl(writer, FIONREAD, &waiting);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    close(writer);
  });
  Events events = Filter(fifo, dir_.File("from-pipe.txt"));
  closer.join();
  EXPECT_EQ(events, (Events{"dialog", "report " + Counts(3, 1), "done"}));
  EXPECT_EQ(TempDir::Read(dir_.File("from-pipe.txt")), "a\r\nb\r\n");

  // A file of /proc tells a size of 0 but has lines.
  if (std::filesystem::exists("/proc/cpuinfo")) {
    events = Filter("/proc/cpuinfo", dir_.File("from-proc.txt"));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NE(events[1], "report " + Counts(0, 0));
    EXPECT_NE(TempDir::Read(dir_.File("from-proc.txt")), "");
  }

  // An endless device reaches the size limit: the failure, no dialog and no file.
  EXPECT_EQ(Filter("/dev/zero", dir_.File("from-zero.txt")), (Events{"failed"}));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("from-zero.txt")));
}

// Sets a signal's disposition for one test and restores it.
class ScopedSignal {
 public:
  ScopedSignal(int signal, sighandler_t handler) : signal_(signal) {
    old_ = ::signal(signal, handler);
  }
  ~ScopedSignal() { ::signal(signal_, old_); }

 private:
  int signal_;
  sighandler_t old_;
};

TEST_F(UnusualInputTest, APipeWhoseReaderGoesAwayFailsTheSaveAndTheProgramGoesOn) {
  ScopedSignal pipeSignal(SIGPIPE, SIG_DFL);  // as in the program: the signal would end it
  std::string input = dir_.Write("in.txt", NumberedLines(100000));
  std::string fifo = dir_.File("out.txt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader is there when the save opens the pipe, and goes once the first bytes have come.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::thread leaver([reader] {
    int waiting = 0;
    for (int polls = 0; polls < 10000 && waiting == 0; ++polls) {
      ioctl(reader, FIONREAD, &waiting);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    close(reader);
  });
  Events events = Filter(input, fifo);
  leaver.join();
  EXPECT_EQ(events, (Events{"dialog", "failed"}));
  // And the command runs again.
  EXPECT_EQ(Filter(input, dir_.File("again.txt")),
            (Events{"dialog", "report " + Counts(100000, 0), "done"}));
}

TEST_F(UnusualInputTest, StarsAndQuestionMarksAreLettersOfAName) {
  dir_.Write("q?.txt", "b\na\n");
  dir_.Write("a*b.txt", "x\nx\n");
  struct Case {
    const char* name;
    Events events;
  } cases[] = {
      {"q?.txt", {"dialog", "report " + Counts(2, 0), "done"}},
      {"a*b.txt", {"dialog", "report " + Counts(2, 1), "done"}},
      {"q*.txt", {"missing"}},  // would match q?.txt, but no file bears that name
      {"?.txt", {"missing"}},
      {"*", {"missing"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Filter(dir_.File(c.name), dir_.File("out.txt")), c.events) << c.name;
  }
  EXPECT_EQ(TempDir::Read(dir_.File("out.txt")), "x\r\n");
}

TEST_F(UnusualInputTest, ASaveKilledMidwayLeavesTheInputWholeAndNoOtherFile) {
  const std::string lines = NumberedLines(2000);
  std::string input = dir_.Write("in.txt", lines);
  // The save over the input is killed when it passes a file size limit (SIGXFSZ).
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    Host host(input, input);
    RunFilterCommand(host);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(TempDir::Read(input), lines);
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"in.txt"}));
}

TEST(OutputFile, TheNewFileHasANameOnlyWhereItMustUntilItIsComplete) {
  struct Case {
    OutputFile::NewFile newFile;
    size_t namesWhileWriting;
  } cases[] = {{OutputFile::NewFile::kUnnamed, 1}, {OutputFile::NewFile::kNamed, 2}};
  for (const Case& c : cases) {
    TempDir dir;
    std::string path = dir.Write("out.txt", "old");
    {
      OutputFile file(path, c.newFile);
      file.Write("new");
      EXPECT_EQ(dir.Names().size(), c.namesWhileWriting);
    }
    EXPECT_EQ(TempDir::Read(path), "old");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"out.txt"}));
    {
      OutputFile file(path, c.newFile);
      file.Write("new");
      file.Commit();
    }
    EXPECT_EQ(TempDir::Read(path), "new");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"out.txt"}));
  }
}

}  // namespace
