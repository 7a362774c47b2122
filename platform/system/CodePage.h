// Code pages of 8-bit text. The system code page is taken once from the locale's codeset
// (LC_ALL, else LC_CTYPE, else LANG): UTF-8 -> CP_UTF8; GBK, GB2312, GB18030 -> 936;
// ISO-8859-1 and CP1252 -> 1252; C and POSIX -> CP_UTF8. Tests may set it.
// A codeset outside that list counts as UTF-8, the encoding of Linux file names.
#pragma once

#include <string>
#include <string_view>

namespace codepage {

constexpr int kUtf8 = 65001;  // CP_UTF8
constexpr int kGbk = 936;
constexpr int kWestern = 1252;

// The code page of 8-bit text in this process.
int SystemCodePage();
// Overrides the system code page (tests); 0 goes back to the locale's.
void SetSystemCodePage(int codePage);

// The code page of the locale the environment names now (LC_ALL, else LC_CTYPE, else
// LANG; the first that is set and not empty), read afresh on every call.
int LocaleCodePage();
// The code page of a locale name such as "zh_CN.GBK", "en_US.utf8", "C" or "de_DE". A name
// without a codeset asks the installed locale for its codeset; one that is not installed,
// and the empty name, give CP_UTF8.
int CodePageForLocale(std::string_view localeName);
// The code page of a codeset name ("UTF-8", "gb18030", "ISO-8859-1", ...).
int CodePageForCodeset(std::string_view codeset);

// True when the code page has double-byte characters (936) and b can open one.
bool IsLeadByte(int codePage, unsigned char b);

// Decodes 8-bit text in codePage to UTF-16. Bytes that are not valid there become U+FFFD.
std::u16string ToUtf16(std::string_view text, int codePage);
// Encodes UTF-16 in codePage; a character the code page lacks becomes its default
// character ("?").
std::string FromUtf16(std::u16string_view text, int codePage);
// Converts 8-bit text between code pages (identity when both are equal).
std::string Convert(std::string_view text, int fromCodePage, int toCodePage);

// The ICU converter name of a code page: 936 "GBK", 1252 "windows-1252", 65001 "UTF-8",
// any other n "windows-n".
std::string ConverterName(int codePage);

}  // namespace codepage
