#include "platform/forms/rules/PanelText.h"

#include "platform/system/CodePage.h"

namespace {

size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::vector<size_t> CharacterStarts(std::string_view text, int codePage) {
  std::vector<size_t> starts;
  size_t i = 0;
  while (i < text.size()) {
    starts.push_back(i);
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    if (codePage == codepage::kUtf8) {
      const size_t wanted = Utf8SequenceLength(lead);
      while (length < wanted && i + length < text.size() &&
             (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
        ++length;
      }
    } else if (codepage::IsLeadByte(codePage, lead) && i + 1 < text.size()) {
      length = 2;
    }
    i += length;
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
    std::string shown = text.substr(0, starts[kept]) + "...";
    if (textWidth(shown) <= width) return shown;
  }
  return {};
}
