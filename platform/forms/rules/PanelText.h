// What a status panel shows of its text in a text area `width` pixels wide, textWidth giving
// the drawn width of a text. A text that fits is shown whole. A wider one is shortened at its
// end one character at a time (a character of codePage: never part of a multi-byte
// character) until what remains followed by "..." fits, and that is shown; when no character
// remains, or the area has no width, nothing is shown.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

std::string FitPanelText(const std::string& text, int width,
                         const std::function<int(const std::string&)>& textWidth, int codePage);

// The byte offsets at which the characters of text begin in codePage (mbcs::CharLength).
std::vector<size_t> CharacterStarts(std::string_view text, int codePage);
