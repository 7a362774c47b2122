/*
 * Builds the message texts and throws them; open and create failures name the path and the OS
 * error, while read and write failures carry a fixed text.
 */
#include "platform/system/FileErrors.h"

#include <string.h>

#include "platform/system/Exceptions.h"
#include "platform/system/Paths.h"

namespace fileerrors {

std::string OsErrorText(int error) {
  char buffer[256];
  // The GNU strerror_r returns its text, which need not be in the buffer.
  return strerror_r(error, buffer, sizeof buffer);
}

// The error number comes by value, so errno may change while the path is expanded.
void ThrowOpenError(const std::string& path, int error) {
  throw EFOpenError("Cannot open file \"" + paths::ExpandFileName(path) + "\". " +
                    OsErrorText(error));
}

void ThrowCreateError(const std::string& path, int error) {
  throw EFCreateError("Cannot create file \"" + paths::ExpandFileName(path) + "\". " +
                      OsErrorText(error));
}

void ThrowWriteError() { throw EWriteError("Stream write error"); }

void ThrowReadError() { throw EReadError("Stream read error"); }

}  // namespace fileerrors
