// The filter text of the file dialogs: description and pattern pairs separated by "|"
// ("Text files|*.txt|All|*.*"); several patterns of one type are separated by ";". A "|"
// byte inside a double-byte character is no separator; an unpaired last description is
// dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TFileType {
  std::string description;
  std::string pattern;
};

std::vector<TFileType> ParseFilter(std::string_view filter, int codePage);
