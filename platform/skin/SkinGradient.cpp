#include "platform/skin/SkinGradient.h"

#include <charconv>

SkinGradient SkinGradient::Parse(std::string_view value) {
  std::vector<int64_t> numbers;
  size_t pos = 0;
  while (pos <= value.size() && !value.empty()) {
    size_t end = value.find(';', pos);
    if (end == std::string_view::npos) end = value.size();
    std::string_view field = value.substr(pos, end - pos);
    int64_t number = 0;
    auto [last, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    if (field.empty() || error != std::errc() || last != field.data() + field.size() ||
        number < 0 || number > 0xFFFFFF) {
      return {};
    }
    numbers.push_back(number);
    pos = end + 1;
  }
  if (numbers.empty() || numbers.size() % 5 != 0) return {};
  SkinGradient gradient;
  for (size_t i = 0; i < numbers.size(); i += 5) {
    gradient.bands.push_back(
        Band{static_cast<uint32_t>(numbers[i]), static_cast<uint32_t>(numbers[i + 1]),
             static_cast<int>(numbers[i + 2]), static_cast<int>(numbers[i + 3]),
             static_cast<int>(numbers[i + 4])});
  }
  return gradient;
}
