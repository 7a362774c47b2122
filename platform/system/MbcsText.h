// Walking 8-bit text by characters rather than bytes. Under a code page with double-byte
// characters (936) a lead byte and the byte after it form one character, so a byte that
// equals "|" or "\" inside such a character is no separator; under UTF-8 a sequence is one
// character. Every function here is safe on malformed text (a lone lead byte at the end is
// one character).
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
