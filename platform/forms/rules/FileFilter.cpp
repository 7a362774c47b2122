/*
 * Splits the whole filter into pieces first, then pairs neighbours.
 */
#include "platform/forms/rules/FileFilter.h"

#include "platform/system/MbcsText.h"

std::vector<TFileType> ParseFilter(std::string_view filter, int codePage) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The <= keeps an empty last piece: "A|" splits into "A" and "", giving one type with an empty
  // pattern.
  while (start <= filter.size()) {
    size_t bar = mbcs::FindChar(filter, '|', codePage, start);
    if (bar == mbcs::npos) bar = filter.size();
    parts.emplace_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<TFileType> types;
  if (filter.empty()) return types;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) types.push_back({parts[i], parts[i + 1]});
  return types;
}
