// The one place where OS errors of the file layer become the layer's exceptions. Messages
// name the file by its full path (paths::ExpandFileName) and add the OS's text for the error.
#pragma once

#include <string>

namespace fileerrors {

// The OS's text for an errno value.
std::string OsErrorText(int error);

// EFOpenError: Cannot open file "<full path>". <error text>
[[noreturn]] void ThrowOpenError(const std::string& path, int error);
// EFCreateError: Cannot create file "<full path>". <error text>
[[noreturn]] void ThrowCreateError(const std::string& path, int error);
// EWriteError: Stream write error
[[noreturn]] void ThrowWriteError();
// EReadError: Stream read error
[[noreturn]] void ThrowReadError();

}  // namespace fileerrors
