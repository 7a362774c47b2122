// ASCII letter case for skin names, section names and keys: only A-Z and a-z change, every
// other byte stays, whatever the code page.
#pragma once

#include <string>
#include <string_view>

namespace ascii {

std::string Upper(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace ascii
