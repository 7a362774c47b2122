/*
 * Steps through 8-bit text one character at a time. CharLength alone decides how far a step goes;
 * the searches and Cut start at offset 0 and add its results up, because a start in mid-text could
 * take a trail byte for a character.
 */
#include "platform/system/MbcsText.h"

#include "platform/system/CodePage.h"

namespace mbcs {

// pos must be below text.size(), since the byte is read unchecked. The result is at least 1 and
// does not pass the end, which is what ends the callers' loops.
size_t CharLength(std::string_view text, size_t pos, int codePage) {
  const auto b = static_cast<unsigned char>(text[pos]);
  size_t length = 1;
  if (codePage == codepage::kUtf8) {
    // 0xF8 and above open no sequence, as 0x80 to 0xBF do not: such a byte stands alone.
    if (b >= 0xF8) {
      length = 1;
    } else if (b >= 0xF0) {
      length = 4;
    } else if (b >= 0xE0) {
      length = 3;
    } else if (b >= 0xC0) {
      length = 2;
    }
    // Stop at the first byte that does not continue the sequence.
    size_t n = 1;
    while (n < length && pos + n < text.size() &&
           (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80) {
      ++n;
    }
    return n;
  }
  if (codepage::IsLeadByte(codePage, b) && pos + 1 < text.size()) length = 2;
  return length;
}

size_t LastCharStart(std::string_view text, int codePage) {
  size_t last = npos;
  for (size_t pos = 0; pos < text.size(); pos += CharLength(text, pos, codePage)) last = pos;
  return last;
}

size_t FindChar(std::string_view text, char c, int codePage, size_t from) {
  size_t pos = 0;
  while (pos < text.size()) {
    // from only filters matches: the walk still begins at 0, so an offset inside a character
    // matches nothing there.
    if (pos >= from && text[pos] == c) return pos;
    pos += CharLength(text, pos, codePage);
  }
  return npos;
}

size_t FindLastChar(std::string_view text, char c, int codePage) {
  size_t found = npos;
  for (size_t pos = 0; pos < text.size(); pos += CharLength(text, pos, codePage)) {
    if (text[pos] == c) found = pos;
  }
  return found;
}

std::string_view Cut(std::string_view text, size_t maxBytes, int codePage) {
  if (text.size() <= maxBytes) return text;
  size_t end = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t next = pos + CharLength(text, pos, codePage);
    // Under 936, the bytes 41 B0 A1 with maxBytes 2 give next 1, then 3, so one byte is kept.
    if (next > maxBytes) break;
    end = pos = next;
  }
  return text.substr(0, end);
}

}  // namespace mbcs
