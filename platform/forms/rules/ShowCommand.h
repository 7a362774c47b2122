// The start-up show command. Linux passes none to a starting program, so it is taken from the
// nearest conventions: the X toolkit's "-iconic" argument starts minimized; otherwise the
// environment variable VARNOQ_SHOW, set by a launcher, says "maximized", "minimized" or
// "normal" (letter case ignored). Anything else is the default show command.
#pragma once

#include <string>
#include <vector>

// The show commands the application distinguishes.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWDEFAULT = 10;

// SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED, SW_SHOWNORMAL or SW_SHOWDEFAULT.
int ShowCommandFrom(const std::vector<std::string>& arguments, const char* environmentValue);
