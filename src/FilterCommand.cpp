/*
 * Runs one filter pass against a FilterHost, which supplies the path, dialogs, clock and message
 * loop. RunFilterCommand drives a LineList through load, sort, duplicate removal and save in that
 * order, and the two public helpers build the save name and the report. Fixed texts are GBK and
 * pass through ForHost just before they reach the host.
 */
#include "src/FilterCommand.h"

#include <memory>

#include "platform/system/CodePage.h"
#include "platform/system/MbcsText.h"
#include "src/FixedTexts.h"
#include "src/lines/LineList.h"

namespace {

std::string ForHost(std::string_view gbkText) {
  return codepage::Convert(gbkText, codepage::kGbk, codepage::SystemCodePage());
}

void Show(FilterHost& host, std::string_view gbkText) {
  host.ShowMessage(ForHost(gbkText), ForHost(fixedtexts::kCaption));
}

// Where the name's extension starts (at its full stop), or npos when it has none.
size_t ExtensionStart(std::string_view name, int codePage) {
  // Separators are recorded along with full stops, so a later one cancels an earlier stop:
  // "v1.2/list" ends with last at the slash and has no extension.
  size_t last = std::string_view::npos;
  for (size_t i = 0; i < name.size(); i += mbcs::CharLength(name, i, codePage)) {
    const char c = name[i];
    if (c == '.' || c == '\\' || c == ':' || c == '/') last = i;
  }
  return last != std::string_view::npos && name[last] == '.' ? last : std::string_view::npos;
}

}  // namespace

std::string TxtFileName(std::string_view name, int codePage) {
  size_t dot = ExtensionStart(name, codePage);
  if (dot != std::string_view::npos && name.substr(dot) == fixedtexts::kTxtExtension) {
    return std::string(name);
  }
  // With dot at npos, substr keeps the whole name, so "list" becomes "list.txt"; "list.TXT" is cut
  // at its stop and becomes "list.txt".
  return std::string(name.substr(0, dot)) + std::string(fixedtexts::kTxtExtension);
}

std::string StatusSummary(int32_t loadedCount, int32_t deletedCount, uint32_t elapsedMs) {
  std::string report(fixedtexts::kReportLoaded);
  report += std::to_string(loadedCount);
  report += fixedtexts::kReportDeleted;
  report += std::to_string(deletedCount);
  report += fixedtexts::kReportCountEnd;
  report += fixedtexts::kReportElapsed;
  report += std::to_string(elapsedMs);
  report += fixedtexts::kReportMilliseconds;
  return report;
}

void RunFilterCommand(FilterHost& host) {
  int32_t deletedCount = 0;
  std::string path = host.ReadPath();
  if (!host.FileExists(path)) {
    Show(host, fixedtexts::kFileMissing);
    return;
  }
  auto list = std::make_unique<LineList>();
  try {
    list->LoadFromFile(path);
    // Taken before the pass below, which shrinks Count().
    int32_t loadedCount = list->Count();
    uint32_t startTick = host.TickCount();
    list->Sort();
    try {
      // Going from the end, a deletion shifts only positions already visited. Three equal lines
      // lose index 2, then index 1, and the first stays, with deletedCount at 2.
      for (int32_t i = list->Count() - 1; i >= 0; --i) {
        if (i >= 1 && list->EqualsPrevious(i)) {
          list->Delete(i);
          ++deletedCount;
        }
        host.ProcessMessages();
      }
    } catch (...) {
      Show(host, fixedtexts::kFilterFailed);
    }
    // Unsigned arithmetic: a wrap of the counter between the readings still gives the duration.
    uint32_t elapsedMs = host.TickCount() - startTick;
    std::string report = StatusSummary(loadedCount, deletedCount, elapsedMs);
    host.SetSaveFilter(std::string(fixedtexts::kTxtFilter));
    // A cancelled dialog ends the run without saving, report or message.
    if (host.ExecuteSaveDialog()) {
      std::string name = host.SaveFileName();
      std::string corrected = TxtFileName(name, codepage::SystemCodePage());
      // The save below asks the host for the name again, so the correction must be stored there
      // first.
      if (corrected != name) host.SetSaveFileName(corrected);
      list->SaveToFile(host.SaveFileName());
      host.SetReport(ForHost(report));
      Show(host, fixedtexts::kFilterDone);
    }
  } catch (...) {
    Show(host, fixedtexts::kFilterFailed);
  }
}
