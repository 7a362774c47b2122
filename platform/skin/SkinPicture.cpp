/*
 * Parses a picture value: the first character picks the form and is also the separator, Fields
 * cuts the rest, and ReadNumbers fills the members in the order of the notation. Checks common to
 * all forms follow, so a caller gets a consistent picture or nothing.
 */
#include "platform/skin/SkinPicture.h"

#include <charconv>
#include <vector>

namespace {

// Splits value after its first character at every occurrence of that character.
std::vector<std::string_view> Fields(std::string_view value) {
  // The value must not be empty. The views point into it, and there is at least one field: "!"
  // gives a single empty one.
  std::vector<std::string_view> fields;
  const char mark = value[0];
  size_t pos = 1;
  for (;;) {
    size_t end = value.find(mark, pos);
    fields.push_back(value.substr(pos, end == std::string_view::npos ? end : end - pos));
    if (end == std::string_view::npos) return fields;
    pos = end + 1;
  }
}

bool ToNumber(std::string_view text, int& number) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole field must be used up, so "12x" fails, while zero-padded "0012" reads as 12. Numbers
  // too large for an int fail as well.
  return error == std::errc() && end == text.data() + text.size() && number >= 0;
}

// Reads fields[from...] into the given numbers; missing ones stay as they are.
template <typename... Numbers>
bool ReadNumbers(const std::vector<std::string_view>& fields, size_t from, Numbers&... numbers) {
  // After the first bad field no further one is read. Fields beyond the numbers asked for are
  // ignored.
  bool ok = true;
  size_t i = from;
  ((ok = ok && (i >= fields.size() || ToNumber(fields[i], numbers)), ++i), ...);
  return ok;
}

}  // namespace

std::optional<SkinPicture> SkinPicture::Parse(std::string_view value) {
  if (value.empty()) return std::nullopt;
  SkinPicture picture;
  std::vector<std::string_view> fields = Fields(value);
  // Flags are read as numbers first, so any value but 0 will set them.
  int keepsHue = 0;
  int maskRows = 0;
  int stretchSides = 0;
  bool ok = false;
  switch (value[0]) {
    case '@':
    case '~':
      picture.kind = value[0] == '@' ? Kind::kGlyph : Kind::kPattern;
      // The four edges must be present; the later fields may be missing and keep their defaults,
      // such as 1 for states.
      ok = fields.size() >= 4 && ReadNumbers(fields, 0, picture.left, picture.top, picture.right,
                                             picture.bottom, picture.states, keepsHue);
      break;
    case '^':
      picture.kind = Kind::kBorderMask;
      ok =
          fields.size() >= 4 &&
          ReadNumbers(fields, 0, picture.left, picture.top, picture.right, picture.bottom,
                      picture.borderLeft, picture.borderTop, picture.borderRight,
                      picture.borderBottom, picture.states, maskRows, picture.centre, stretchSides);
      break;
    case '!':
      picture.kind = Kind::kImage;
      // Copied, because the fields are only views into the caller's text.
      picture.image = std::string(fields[0]);
      ok = !picture.image.empty() &&
           ReadNumbers(fields, 1, picture.states, maskRows, picture.drawMode, picture.borderLeft,
                       picture.borderTop, picture.borderRight, picture.borderBottom);
      break;
    default:
      return std::nullopt;
  }
  // A state count written as 0 is refused; a missing one has stayed at 1.
  if (!ok || picture.states < 1) return std::nullopt;
  // An image has no rectangle, so its edges are all 0 and would fail this test.
  if (picture.kind != Kind::kImage &&
      (picture.right <= picture.left || picture.bottom <= picture.top)) {
    return std::nullopt;
  }
  picture.keepsHue = keepsHue != 0;
  picture.maskRows = maskRows != 0;
  picture.stretchSides = stretchSides != 0;
  return picture;
}
