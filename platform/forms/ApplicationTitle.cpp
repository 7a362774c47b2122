/*
 * Turns a program's path into a title: the name after the last slash, cut at its first dot, its
 * first character kept and the rest lower-cased. The name is walked one code page character at a
 * time, so that a byte inside a multi-byte character is not taken for a letter. ProgramPath
 * supplies the running program's own path.
 */
#include "platform/forms/ApplicationTitle.h"

#include <unistd.h>

#include <QString>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/MbcsText.h"

namespace {

// Lower-cases one non-ASCII character through UTF-16; a character that does not decode, or
// whose lower case the code page cannot hold, stays as it is.
std::string LowerChar(std::string_view ch, int codePage) {
  const std::u16string wide = codepage::ToUtf16(ch, codePage);
  if (wide.find(u'\xFFFD') != std::u16string::npos) return std::string(ch);
  const QString lower = QString::fromStdU16String(wide).toLower();
  const std::string back = codepage::FromUtf16(lower.toStdU16String(), codePage);
  // The round trip shows whether the code page could hold the lower-case form; if not, the
  // character stays unchanged.
  if (codepage::ToUtf16(back, codePage) != lower.toStdU16String()) return std::string(ch);
  return back;
}

}  // namespace

std::string ApplicationTitle(std::string_view programPath, int codePage) {
  std::string_view name = programPath;
  const size_t slash = mbcs::FindLastChar(name, '/', codePage);
  if (slash != mbcs::npos) name = name.substr(slash + 1);
  // The first dot counts: "/opt/MyTool.v2.bin" gives "MyTool", and then the title "Mytool".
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
  // readlink cuts a long path silently, so a completely filled buffer counts as failure.
  if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return {};
  return std::string(buffer.data(), static_cast<size_t>(n));
}
