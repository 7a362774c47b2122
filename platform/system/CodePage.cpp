/*
 * Works out which 8-bit code page the system uses and converts text between code pages, with
 * UTF-16 as the middle step and ICU doing the work. The system code page is an override if one is
 * set, otherwise it is derived from the locale variables: locale name, then codeset, then number.
 * Names that are not recognised end as UTF-8, whereas a conversion that cannot be done raises
 * EConvertError.
 */
#include "platform/system/CodePage.h"

#include <langinfo.h>
#include <locale.h>
#include <unicode/ucnv.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "platform/system/Exceptions.h"

namespace codepage {
namespace {

// Zero means no override, so SetSystemCodePage(0) brings back the locale's code page.
std::atomic<int> overrideCodePage{0};

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// Never returns null: a code page ICU has no converter for raises EConvertError. The caller owns
// the converter, which closes itself on every path, exceptions included.
ConverterPtr OpenConverter(int codePage) {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr converter(ucnv_open(ConverterName(codePage).c_str(), &status));
  if (U_FAILURE(status)) {
    throw EConvertError("Code page " + std::to_string(codePage) + " is not supported");
  }
  return converter;
}

// The first variable that is set and not empty wins, in the usual POSIX order. The result points
// into the environment, so it must be used before the environment is changed.
std::string_view EnvironmentLocale(const char* category) {
  for (const char* name : {"LC_ALL", category, "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

int SystemCodePage() {
  int forced = overrideCodePage.load(std::memory_order_relaxed);
  if (forced != 0) return forced;
  // The locale is read once, on the first call without an override; later changes to the
  // environment have no effect here.
  static const int fromLocale = LocaleCodePage();
  return fromLocale;
}

void SetSystemCodePage(int codePage) { overrideCodePage.store(codePage); }

int LocaleCodePage() { return CodePageForLocale(EnvironmentLocale("LC_CTYPE")); }

int CodePageForLocale(std::string_view localeName) {
  if (localeName.empty() || localeName == "C" || localeName == "POSIX") return kUtf8;
  // Drops a modifier after '@', so that "de_DE.ISO-8859-1@euro" yields the codeset "ISO-8859-1".
  // Without an '@' the whole name is kept.
  std::string_view name = localeName.substr(0, localeName.find('@'));
  size_t dot = name.find('.');
  if (dot != std::string_view::npos) return CodePageForCodeset(name.substr(dot + 1));
  // No codeset in the name: the installed locale knows its own.
  locale_t locale = newlocale(LC_CTYPE_MASK, std::string(localeName).c_str(), nullptr);
  if (locale == nullptr) return kUtf8;
  // The codeset string belongs to the locale object, so it is turned into a number before the
  // locale is freed.
  int codePage = CodePageForCodeset(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return codePage;
}

// Hyphens, underscores and letter case are ignored: "GB-2312" and "gb2312" both become the key
// "gb2312".
int CodePageForCodeset(std::string_view codeset) {
  std::string key;
  for (char c : codeset) {
    // tolower is undefined for negative values other than EOF, which a plain char may hold, hence
    // the cast to unsigned char.
    if (c != '-' && c != '_') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (key == "gbk" || key == "gb2312" || key == "gb18030" || key == "cp936" || key == "euccn") {
    return kGbk;
  }
  if (key == "iso88591" || key == "cp1252" || key == "windows1252") return kWestern;
  return kUtf8;
}

// Tells only whether b can start a two-byte GBK character. A trail byte may fall in the same
// range, so text must be scanned from its start. Other code pages give false, UTF-8 included.
bool IsLeadByte(int codePage, unsigned char b) {
  return codePage == kGbk && b >= 0x81 && b <= 0xFE;
}

std::string ConverterName(int codePage) {
  switch (codePage) {
    case kGbk:
      return "GBK";
    case kWestern:
      return "windows-1252";
    case kUtf8:
      return "UTF-8";
    default:
      // A number such as 1251 becomes "windows-1251"; whether such a converter exists shows only
      // when it is opened.
      return "windows-" + std::to_string(codePage);
  }
}

std::u16string ToUtf16(std::string_view text, int codePage) {
  if (text.empty()) return {};
  ConverterPtr converter = OpenConverter(codePage);
  // Every byte yields at most one UTF-16 unit in these code pages, except four-byte UTF-8
  // sequences, which yield two.
  std::u16string out(text.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  // The extra unit in the buffer leaves room for the terminating zero ICU writes. The returned
  // length does not count it, and the resize below cuts it off with the unused rest.
  int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(out.data()),
                                 static_cast<int32_t>(out.size()), text.data(),
                                 static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) throw EConvertError("Text cannot be decoded");
  out.resize(static_cast<size_t>(length));
  return out;
}

std::string FromUtf16(std::u16string_view text, int codePage) {
  if (text.empty()) return {};
  ConverterPtr converter = OpenConverter(codePage);
  UErrorCode status = U_ZERO_ERROR;
  // Characters the target code page lacks come out as "?" instead of the converter's own
  // substitute. A failure here stays in status, which makes the conversion below do nothing and
  // ends in the exception.
  ucnv_setSubstChars(converter.get(), "?", 1, &status);
  // Reserves the worst case, so one pass is enough. ICU's macro adds ten characters of slack: 3
  // units at 2 bytes each reserve 26 bytes.
  std::string out(static_cast<size_t>(UCNV_GET_MAX_BYTES_FOR_STRING(
                      text.size(), ucnv_getMaxCharSize(converter.get()))),
                  '\0');
  int32_t length = ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                                   reinterpret_cast<const UChar*>(text.data()),
                                   static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) throw EConvertError("Text cannot be encoded");
  out.resize(static_cast<size_t>(length));
  return out;
}

std::string Convert(std::string_view text, int fromCodePage, int toCodePage) {
  // Equal code pages return the bytes untouched, so malformed text is neither detected nor
  // replaced on this path.
  if (fromCodePage == toCodePage) return std::string(text);
  return FromUtf16(ToUtf16(text, fromCodePage), toCodePage);
}

}  // namespace codepage
