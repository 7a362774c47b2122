// The filter command: loads the file named by the host's path, sorts its lines, deletes every
// line that is byte-for-byte equal to the one before it (processing the host's messages once
// per position, so a nested run can start there), times sorting and deleting, asks for a save
// name, makes it end in ".txt", saves, reports and confirms. Every failure after the list
// exists is caught and shown as one fixed message; a failure in the duplicate pass is shown
// and the command goes on to save what the pass left. The command keeps nothing between runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/FilterHost.h"

void RunFilterCommand(FilterHost& host);

// The save name made to end in ".txt": an extension that is not exactly ".txt" (letter case
// counts) is replaced, a name without one gets ".txt" appended. The extension starts at the
// last full stop after the last "\", ":" or "/"; under a double-byte code page the second
// byte of a character is never taken for one of these.
std::string TxtFileName(std::string_view name, int codePage);

// The status report in GBK bytes.
std::string StatusSummary(int32_t loadedCount, int32_t deletedCount, uint32_t elapsedMs);
