#include "platform/forms/rules/ApplicationTitle.h"

#include <unicode/ustring.h>
#include <unistd.h>

#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/MbcsText.h"

namespace {

// The lower case of UTF-16 text by Unicode's rules for no language in particular (a
// character may become several); empty when it cannot be had.
std::u16string Lower(const std::u16string& text) {
  const auto length = static_cast<int32_t>(text.size());
  UErrorCode status = U_ZERO_ERROR;
  const int32_t needed = u_strToLower(nullptr, 0, text.data(), length, "", &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  std::u16string lower(static_cast<size_t>(needed), u'\0');
  status = U_ZERO_ERROR;
  u_strToLower(lower.data(), needed, text.data(), length, "", &status);
  if (U_FAILURE(status)) return {};
  return lower;
}

// Lower-cases one non-ASCII character through UTF-16; a character that does not decode, or
// whose lower case the code page cannot hold, stays as it is.
std::string LowerChar(std::string_view ch, int codePage) {
  const std::u16string wide = codepage::ToUtf16(ch, codePage);
  if (wide.find(u'\xFFFD') != std::u16string::npos) return std::string(ch);
  const std::u16string lower = Lower(wide);
  if (lower.empty()) return std::string(ch);
  const std::string back = codepage::FromUtf16(lower, codePage);
  if (codepage::ToUtf16(back, codePage) != lower) return std::string(ch);
  return back;
}

}  // namespace

std::string ApplicationTitle(std::string_view programPath, int codePage) {
  std::string_view name = programPath;
  const size_t slash = mbcs::FindLastChar(name, '/', codePage);
  if (slash != mbcs::npos) name = name.substr(slash + 1);
  const size_t dot = mbcs::FindChar(name, '.', codePage);
  if (dot != mbcs::npos) name = name.substr(0, dot);
  const size_t zero = name.find('\0');
  if (zero != std::string_view::npos) name = name.substr(0, zero);

  std::string title;
  for (size_t pos = 0; pos < name.size();) {
    const size_t length = mbcs::CharLength(name, pos, codePage);
    const std::string_view ch = name.substr(pos, length);
    if (pos == 0) {
      title += ch;
    } else if (length == 1 && static_cast<unsigned char>(ch[0]) < 0x80) {
      const char c = ch[0];
      title += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    } else {
      title += LowerChar(ch, codePage);
    }
    pos += length;
  }
  return title;
}

std::string ProgramPath() {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return {};
  return std::string(buffer.data(), static_cast<size_t>(n));
}
