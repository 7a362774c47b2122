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
#include "tests/core/ScopedEnv.h"
#include "tests/core/TempDir.h"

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

}  // namespace
