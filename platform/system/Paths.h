// File-name helpers with the host's semantics. Paths are bytes and go to the OS unchanged.
#pragma once

#include <string>

namespace paths {

// True exactly when something that is not a folder exists at the path (links followed).
// False for "" and for any path holding a wildcard character (* or ?), even one that would
// match existing files.
bool FileExists(const std::string& path);

// The path made absolute against the current folder, with "." and ".." and repeated
// separators folded lexically; symbolic links are not resolved.
std::string ExpandFileName(const std::string& path);

}  // namespace paths
