// Walking 8-bit text by characters rather than bytes: the one rule of where a character
// starts, for every place of the layer and of the system that cuts or searches text by
// characters. Under 936 a lead byte (0x81 to 0xFE) and the byte after it are one character,
// so a byte that equals "|" or "\" inside one is no separator; every other byte, 0x80 and
// 0xFF among them, is one. Under UTF-8 a lead byte (0xC0 to 0xF7) and the continuation bytes
// (0x80 to 0xBF) after it, up to the length it announces, are one character; a continuation
// byte without its lead, and 0xF8 to 0xFF, which open no sequence, are one each. Malformed
// text is safe: a lead byte at the end, or one followed by fewer continuation bytes than it
// announces, makes a character of what there is.
#pragma once

#include <cstddef>
#include <string_view>

namespace mbcs {

inline constexpr size_t npos = std::string_view::npos;

// Bytes in the character that starts at offset pos (1 or 2 under 936; 1 to 4 under UTF-8).
size_t CharLength(std::string_view text, size_t pos, int codePage);
// Offset where the last character starts; npos for empty text.
size_t LastCharStart(std::string_view text, int codePage);
// Offset of the first character equal to the single-byte character c at or after from; npos.
size_t FindChar(std::string_view text, char c, int codePage, size_t from = 0);
// Offset of the last character equal to c; npos.
size_t FindLastChar(std::string_view text, char c, int codePage);
// The longest prefix of at most maxBytes bytes that does not end inside a character.
std::string_view Cut(std::string_view text, size_t maxBytes, int codePage);

}  // namespace mbcs
