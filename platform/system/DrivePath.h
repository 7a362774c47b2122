// Windows-style paths held in stored settings (the skin folder "c:\Skins") mapped to Linux
// folders. This is the only place that knows the mapping:
//
//   "X:\a\b"  ->  "${XDG_DATA_HOME:-$HOME/.local/share}/varnoq/drive_x/a/b"
//
// The drive letter is lower-cased, every backslash becomes a slash and the rest keeps its
// bytes and letter case. "X:" alone maps to the drive's folder. XDG_DATA_HOME counts only when
// it is an absolute path (as the XDG base directory rules say); HOME falls back to the user's
// entry in the password database, then to "/". A path without a drive letter is not a Windows
// path: it is returned with its backslashes turned into slashes and nothing prepended.
#pragma once

#include <string>

namespace drivepath {

// The folder under which the drive folders lie ("<data home>/varnoq").
std::string DriveRoot();

// The Linux path for a stored Windows-style path.
std::string MapDrivePath(const std::string& windowsPath);

}  // namespace drivepath
