// filterbench INPUT OUTPUT [--breakdown]: runs the real filter command with a host whose save
// dialog answers OUTPUT, whose message processing does nothing and whose message boxes go to
// stderr. Prints the status report as UTF-8 on stdout; exits 0 after the closing message of a
// successful run and 1 after any other message. --breakdown prints the time of each phase on
// stderr, taken from the moments the command calls its host.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/system/CodePage.h"
#include "platform/system/Paths.h"
#include "platform/system/TickCount.h"
#include "src/FilterCommand.h"
#include "src/FilterHost.h"
#include "src/FixedTexts.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Utf8(const std::string& text) {
  return codepage::Convert(text, codepage::SystemCodePage(), codepage::kUtf8);
}

class BenchHost : public FilterHost {
 public:
  BenchHost(std::string input, std::string output)
      : input_(std::move(input)), output_(std::move(output)) {}

  std::string ReadPath() override { return input_; }
  bool FileExists(const std::string& path) override { return paths::FileExists(path); }
  void ShowMessage(const std::string& text, const std::string& caption) override {
    std::fprintf(stderr, "%s: %s\n", Utf8(caption).c_str(), Utf8(text).c_str());
    done_ = text ==
            codepage::Convert(fixedtexts::kFilterDone, codepage::kGbk, codepage::SystemCodePage());
  }
  void ProcessMessages() override {
    if (passStart_ == Clock::time_point{}) passStart_ = Clock::now();
  }
  uint32_t TickCount() override {
    (loaded_ == Clock::time_point{} ? loaded_ : passEnd_) = Clock::now();
    return GetTickCount();
  }
  void SetSaveFilter(const std::string&) override {}
  bool ExecuteSaveDialog() override { return true; }
  std::string SaveFileName() override { return output_; }
  void SetSaveFileName(const std::string& name) override { output_ = name; }
  void SetReport(const std::string& text) override {
    saved_ = Clock::now();
    std::printf("%s\n", Utf8(text).c_str());
  }

  bool Done() const { return done_; }

  void PrintBreakdown(Clock::time_point start, Clock::time_point end) const {
    auto ms = [](Clock::time_point a, Clock::time_point b) {
      return std::chrono::duration<double, std::milli>(b - a).count();
    };
    // An empty list has no pass: it starts and ends when the sort ends.
    Clock::time_point passStart = passStart_ == Clock::time_point{} ? passEnd_ : passStart_;
    double total = ms(start, end);
    std::fprintf(stderr,
                 "load %.1f ms, sort %.1f ms, pass %.1f ms, save %.1f ms, total %.1f ms; "
                 "pass share %.2f%%\n",
                 ms(start, loaded_), ms(loaded_, passStart), ms(passStart, passEnd_),
                 ms(passEnd_, saved_), total, 100.0 * ms(passStart, passEnd_) / total);
  }

 private:
  std::string input_;
  std::string output_;
  bool done_ = false;
  Clock::time_point loaded_, passStart_, passEnd_, saved_;
};

}  // namespace

int main(int argc, char** argv) {
  bool breakdown = argc == 4 && std::strcmp(argv[3], "--breakdown") == 0;
  if (argc != 3 && !breakdown) {
    std::fprintf(stderr, "usage: filterbench INPUT OUTPUT [--breakdown]\n");
    return 2;
  }
  BenchHost host(argv[1], argv[2]);
  Clock::time_point start = Clock::now();
  RunFilterCommand(host);
  Clock::time_point end = Clock::now();
  if (breakdown && host.Done()) host.PrintBreakdown(start, end);
  return host.Done() ? 0 : 1;
}
