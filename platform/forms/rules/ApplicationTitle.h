// The application title, derived once from the program file's name: what follows the last
// "/", cut before its first full stop, the first character kept and the rest lower-cased in
// the code page ("FILTER.EXE" -> "Filter", "dedup.tool.exe" -> "dedup").
#pragma once

#include <string>
#include <string_view>

std::string ApplicationTitle(std::string_view programPath, int codePage);

// The full path of the running program as the system reports it; empty when it cannot tell.
std::string ProgramPath();
