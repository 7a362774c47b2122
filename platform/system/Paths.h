// File-name helpers with the host's semantics. Paths are bytes and go to the OS unchanged.
#pragma once

#include <string>

namespace paths {

// True exactly when something that is not a folder exists at that exact path (links
// followed); false for "". "*" and "?" are ordinary characters of a name here: "q?.txt" names
// the file of that name and matches no other.
bool FileExists(const std::string& path);

// The path made absolute against the current folder, with "." and ".." and repeated
// separators folded lexically; symbolic links are not resolved.
std::string ExpandFileName(const std::string& path);

}  // namespace paths
