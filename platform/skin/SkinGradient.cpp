/*
 * Parses a gradient value into bands and turns them into one colour per pixel. Parse gives either
 * complete bands or none, and Along and Sample both have a plain answer for no bands. Sample does
 * not apply the direction: its colours run from the start edge, which Along tells.
 */
#include "platform/skin/SkinGradient.h"

#include <charconv>
#include <cmath>

namespace {

// Blends each of the three low bytes on its own, for t from 0 to 1: halfway from 0 to 255 is
// 127.5, which rounds to 128. The top byte of the result is 0.
uint32_t Mix(uint32_t from, uint32_t to, double t) {
  uint32_t mixed = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double a = (from >> shift) & 0xFF;
    const double b = (to >> shift) & 0xFF;
    mixed |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
  }
  return mixed;
}

}  // namespace

SkinGradient SkinGradient::Parse(std::string_view value) {
  std::vector<int64_t> numbers;
  size_t pos = 0;
  // pos may equal the size, so a trailing ";" yields one more, empty field and the value is
  // refused.
  while (pos <= value.size() && !value.empty()) {
    size_t end = value.find(';', pos);
    if (end == std::string_view::npos) end = value.size();
    std::string_view field = value.substr(pos, end - pos);
    int64_t number = 0;
    auto [last, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    // The end pointer must reach the end of the field, or "12x" would pass as 12. One bad field
    // discards the whole value.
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

SkinGradient::Direction SkinGradient::Along() const {
  if (bands.empty()) return Direction::kDown;
  switch (bands.front().mode) {
    case 1:
      return Direction::kUp;
    case 2:
      return Direction::kRight;
    case 3:
      return Direction::kLeft;
    default:
      return Direction::kDown;
  }
}

std::vector<uint32_t> SkinGradient::Sample(int length) const {
  if (bands.empty() || length < 1) return {};
  std::vector<uint32_t> colors(static_cast<size_t>(length));
  size_t band = 0;
  double start = 0;  // where the current band begins, in percent of the extent
  for (int i = 0; i < length; ++i) {
    // With 4 pixels the centres lie at 12.5, 37.5, 62.5 and 87.5 percent.
    const double at = (i + 0.5) * 100.0 / length;
    // Passes bands that end at or before this centre, including those with a share of 0, so the
    // division below never meets a 0. For two bands of 50, the pixel at 62.5 takes the second band
    // at (62.5 - 50) / 50 = 0.25.
    while (band < bands.size() && at >= start + bands[band].percent) {
      start += bands[band].percent;
      ++band;
    }
    colors[static_cast<size_t>(i)] =
        band == bands.size()
            ? bands.back().endColor
            : Mix(bands[band].startColor, bands[band].endColor, (at - start) / bands[band].percent);
  }
  return colors;
}
