// The system's fixed texts, defined once as their GBK (code page 936) bytes. They are handed
// to a host converted to the system code page (codepage::Convert(text, 936, ...)), so they
// read right on a UTF-8 desktop and stay byte-identical under code page 936.
#pragma once

#include <string_view>

namespace fixedtexts {

// 提示: the caption of every message box of the commands.
inline constexpr std::string_view kCaption = "\xCC\xE1\xCA\xBE";
// 要过滤的文件不存在!
inline constexpr std::string_view kFileMissing =
    "\xD2\xAA\xB9\xFD\xC2\xCB\xB5\xC4\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA!";
// 过滤发生了错误，请检查文件中是否有空格？
inline constexpr std::string_view kFilterFailed =
    "\xB9\xFD\xC2\xCB\xB7\xA2\xC9\xFA\xC1\xCB\xB4\xED\xCE\xF3\xA3\xAC\xC7\xEB\xBC\xEC"
    "\xB2\xE9\xCE\xC4\xBC\xFE\xD6\xD0\xCA\xC7\xB7\xF1\xD3\xD0\xBF\xD5\xB8\xF1\xA3\xBF";
// 过滤重复完成
inline constexpr std::string_view kFilterDone = "\xB9\xFD\xC2\xCB\xD6\xD8\xB8\xB4\xCD\xEA\xB3\xC9";
// The extension every output name is made to end in, and the file dialogs' filter.
inline constexpr std::string_view kTxtExtension = ".txt";
inline constexpr std::string_view kTxtFilter = "*.txt|*.txt";

// The pieces of the status report, in order, around the three numbers:
// 待过滤数据：<loaded>条，成功删除重复数据：<deleted>条，耗时：<ms>毫秒
inline constexpr std::string_view kReportLoaded =
    "\xB4\xFD\xB9\xFD\xC2\xCB\xCA\xFD\xBE\xDD\xA3\xBA";
inline constexpr std::string_view kReportDeleted =
    "\xCC\xF5\xA3\xAC\xB3\xC9\xB9\xA6\xC9\xBE\xB3\xFD\xD6\xD8\xB8\xB4\xCA\xFD\xBE\xDD\xA3\xBA";
inline constexpr std::string_view kReportCountEnd = "\xCC\xF5\xA3\xAC";
inline constexpr std::string_view kReportElapsed = "\xBA\xC4\xCA\xB1\xA3\xBA";
inline constexpr std::string_view kReportMilliseconds = "\xBA\xC1\xC3\xEB";

}  // namespace fixedtexts
