/*
 * Maps a stored path by text work alone: MapDrivePath turns the slashes, then puts DriveRoot in
 * front if a drive letter leads. The environment is read on each call, and no folder is checked or
 * created here.
 */
#include "platform/system/DrivePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace drivepath {
namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when there is no fixed limit. The entry's strings lie in this buffer, so
  // pw_dir is copied out before it goes.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return found->pw_dir;
  }
  return "/";
}

std::string DataHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return xdg;
  }
  std::string home = HomeFolder();
  // A home of "/" gives "/.local/share", without a doubled slash.
  if (home.back() != '/') home += '/';
  return home + ".local/share";
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string DriveRoot() { return DataHome() + "/varnoq"; }

std::string MapDrivePath(const std::string& windowsPath) {
  std::string rest = windowsPath;
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  if (rest.size() < 2 || rest[1] != ':' || !IsAsciiLetter(rest[0])) return rest;
  char drive = rest[0];
  if (drive >= 'A' && drive <= 'Z') drive = static_cast<char>(drive - 'A' + 'a');
  rest.erase(0, 2);
  std::string mapped = DriveRoot() + "/drive_" + drive;
  // "C:Skins" has no slash after the colon; without this it would become "drive_cSkins".
  if (!rest.empty() && rest[0] != '/') mapped += '/';
  return mapped + rest;
}

}  // namespace drivepath
