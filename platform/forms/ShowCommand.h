// The start-up show command. Linux passes none to a starting program, so it is taken from the
// nearest conventions: the X toolkit's "-iconic" argument starts minimized; otherwise the
// environment variable VARNOQ_SHOW, set by a launcher, says "maximized", "minimized" or
// "normal" (letter case ignored). Anything else is the default show command.
#pragma once

#include <string>
#include <vector>

// SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED, SW_SHOWNORMAL or SW_SHOWDEFAULT.
int ShowCommandFrom(const std::vector<std::string>& arguments, const char* environmentValue);
