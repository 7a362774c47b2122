/*
 * Measures ever shorter candidates, longest first, and returns the first that fits.
 */
#include "platform/forms/rules/PanelText.h"

#include "platform/system/MbcsText.h"

std::vector<size_t> CharacterStarts(std::string_view text, int codePage) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); i += mbcs::CharLength(text, i, codePage)) {
    starts.push_back(i);
  }
  return starts;
}

std::string FitPanelText(const std::string& text, int width,
                         const std::function<int(const std::string&)>& textWidth, int codePage) {
  if (width <= 0 || text.empty()) return {};
  if (textWidth(text) <= width) return text;
  const std::vector<size_t> starts = CharacterStarts(text, codePage);
  // Dropping the last character leaves text up to where it starts.
  for (size_t kept = starts.size(); kept-- > 1;) {
    // For "abcd" in a single-byte code page, kept runs 3, 2, 1 and tries "abc...", "ab...",
    // "a..."; it never reaches 0, so bare dots are not shown.
    std::string shown = text.substr(0, starts[kept]) + "...";
    if (textWidth(shown) <= width) return shown;
  }
  return {};
}
