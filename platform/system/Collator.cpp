#include "platform/system/Collator.h"

#include <unicode/ucnv.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/Exceptions.h"

namespace {

constexpr char16_t kInvalidBase = 0xF700;

// Tables that decode one code page without ICU in the loop: the single bytes, and for each
// lead byte every possible second byte. Built once from ICU's own converter.
}  // namespace

class Collator::Decoder {
 public:
  explicit Decoder(int codePage) : pairs_(256 * 256, 0) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(codepage::ConverterName(codePage).c_str(), &status);
    if (U_FAILURE(status)) {
      throw EConvertError("Code page " + std::to_string(codePage) + " is not supported");
    }
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    auto decode = [&](const char* bytes, int32_t length) -> char16_t {
      UChar out[4];
      UErrorCode error = U_ZERO_ERROR;
      ucnv_reset(converter);
      int32_t n = ucnv_toUChars(converter, out, 4, bytes, length, &error);
      return U_SUCCESS(error) && n == 1 ? static_cast<char16_t>(out[0]) : 0;
    };
    for (int b = 0; b < 256; ++b) {
      lead_[b] = codepage::IsLeadByte(codePage, static_cast<unsigned char>(b));
      char byte = static_cast<char>(b);
      single_[b] = lead_[b] ? 0 : decode(&byte, 1);
      singleValid_[b] = b == 0 || single_[b] != 0;
      if (!lead_[b]) continue;
      for (int t = 1; t < 256; ++t) {
        char pair[2] = {byte, static_cast<char>(t)};
        pairs_[b * 256 + t] = decode(pair, 2);
      }
    }
    ucnv_close(converter);
  }

  // Decodes into out (room for one unit per byte); marks invalid bytes in the bitmap.
  // Returns the number of units.
  size_t Decode(std::string_view line, char16_t* out, std::string& invalid) const {
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    size_t n = line.size();
    char16_t* start = out;
    for (size_t i = 0; i < n; ++i) {
      unsigned b = p[i];
      if (lead_[b] && i + 1 < n && pairs_[b * 256 + p[i + 1]] != 0) {
        *out++ = pairs_[b * 256 + p[i + 1]];
        ++i;
      } else if (singleValid_[b]) {
        *out++ = single_[b];
      } else {
        *out++ = static_cast<char16_t>(kInvalidBase + b);
        MarkInvalid(invalid, i, n);
      }
    }
    return static_cast<size_t>(out - start);
  }

  // True when every byte below 0x80 is a character of its own value.
  bool KeepsAscii() const {
    for (int b = 0; b < 0x80; ++b) {
      if (lead_[b] || !singleValid_[b] || single_[b] != b) return false;
    }
    return true;
  }

  static void MarkInvalid(std::string& invalid, size_t i, size_t n) {
    if (invalid.empty()) invalid.assign((n + 7) / 8, '\0');
    invalid[i / 8] = static_cast<char>(invalid[i / 8] | (1 << (i % 8)));
  }

 private:
  bool lead_[256];
  bool singleValid_[256];
  char16_t single_[256];
  std::vector<char16_t> pairs_;
};

namespace {

// Strict UTF-8: overlong forms, surrogates and values above U+10FFFF are invalid, and every
// byte of an invalid sequence counts on its own.
size_t DecodeUtf8(std::string_view line, char16_t* out, std::string& invalid) {
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  size_t n = line.size();
  char16_t* start = out;
  size_t i = 0;
  while (i < n) {
    unsigned b = p[i];
    if (b < 0x80) {
      *out++ = static_cast<char16_t>(b);
      ++i;
      continue;
    }
    // Most of a Han text: three bytes with no bound on the second beyond a continuation's.
    if (b >= 0xE1 && b != 0xED && b <= 0xEF && i + 3 <= n && (p[i + 1] & 0xC0) == 0x80 &&
        (p[i + 2] & 0xC0) == 0x80) {
      *out++ =
          static_cast<char16_t>(((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
      i += 3;
      continue;
    }
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    char32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      cp = b & 0x0F;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      cp = b & 0x07;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    }
    bool valid = length != 0 && i + length <= n;
    for (size_t k = 1; valid && k < length; ++k) {
      unsigned c = p[i + k];
      if (c < (k == 1 ? low : 0x80u) || c > (k == 1 ? high : 0xBFu)) valid = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {
      *out++ = static_cast<char16_t>(kInvalidBase + b);
      Collator::Decoder::MarkInvalid(invalid, i, n);
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      *out++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      *out++ = static_cast<char16_t>(cp);
    }
    i += length;
  }
  return static_cast<size_t>(out - start);
}

const Collator::Decoder* DecoderFor(int codePage) {
  if (codePage == codepage::kUtf8) return nullptr;
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<Collator::Decoder>>* decoders =
      new std::map<int, std::unique_ptr<Collator::Decoder>>;
  std::lock_guard<std::mutex> lock(mutex);
  auto& decoder = (*decoders)[codePage];
  if (!decoder) decoder = std::make_unique<Collator::Decoder>(codePage);
  return decoder.get();
}

UCollator* OpenCollator(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open(locale.c_str(), &status);
  if (U_SUCCESS(status)) ucol_setStrength(collator, UCOL_SECONDARY);
  if (U_FAILURE(status)) {
    ucol_close(collator);
    throw EConvertError("No collation for locale \"" + locale + "\"");
  }
  return collator;
}

// True when one of the strings of set consists of ASCII characters only, or when that cannot
// be told.
bool HasAsciiString(const USet* set) {
  bool found = false;
  for (int32_t i = 0, n = uset_getItemCount(set); !found && i < n; ++i) {
    UChar32 start, end;
    UChar string[64];
    UErrorCode itemStatus = U_ZERO_ERROR;
    int32_t length = uset_getItem(set, i, &start, &end, string, 64, &itemStatus);
    if (U_FAILURE(itemStatus)) {
      found = true;
    } else if (length > 0) {
      found = std::all_of(string, string + length, [](UChar c) { return c < 0x80; });
    }
  }
  return found;
}

// True when a contraction or a context-dependent mapping of the collator consists of ASCII
// characters only (such as "ch" in Czech), or when that cannot be told. The collator's own are
// among the strings it tailors; the root collation's are listed once, on first use, as
// listing a collator's contractions takes milliseconds.
bool HasAsciiContraction(const UCollator* collator) {
  static const bool root = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* rootCollator = ucol_open("", &status);
    USet* contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(rootCollator, contractions, nullptr, true, &status);
    bool found = U_FAILURE(status) || HasAsciiString(contractions);
    uset_close(contractions);
    ucol_close(rootCollator);
    return found;
  }();
  if (root) return true;
  UErrorCode status = U_ZERO_ERROR;
  USet* tailored = ucol_getTailoredSet(collator, &status);
  bool found = U_FAILURE(status) || HasAsciiString(tailored);
  uset_close(tailored);
  return found;
}

// Counts the collation elements of one character into elements (a continuation belongs to
// the element before it; completely ignorable ones do not count). Returns false when one of
// them has no primary weight or a secondary weight other than secondary, which the first
// element seen sets while it is -1.
bool OneCharacterElements(UCollator* collator, UChar c, int& elements, int& secondary) {
  UErrorCode status = U_ZERO_ERROR;
  UCollationElements* it = ucol_openElements(collator, &c, 1, &status);
  if (U_FAILURE(status)) return false;
  bool fits = true;
  elements = 0;
  for (int32_t ce; fits && (ce = ucol_next(it, &status)) != UCOL_NULLORDER;) {
    if (U_FAILURE(status)) {
      fits = false;
    } else if (elements > 0 && (ce & 0xC0) == 0xC0) {
      fits = ((ce >> 8) & 0xFF) == 0;  // more primary bytes; the secondary has no low byte
    } else if (ce != 0) {
      ++elements;
      int weight = (ce >> 8) & 0xFF;
      if ((static_cast<uint32_t>(ce) >> 16) == 0) fits = false;
      if (secondary < 0) secondary = weight;
      if (weight != secondary) fits = false;
    }
  }
  ucol_closeElements(it);
  return fits && U_SUCCESS(status);
}

int CompareMaps(const std::string& a, const std::string& b) {
  int r = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (r != 0) return r < 0 ? -1 : 1;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

Collator::Collator(int codePage, UCollator* collator)
    : codePage_(codePage), collator_(collator), decoder_(DecoderFor(codePage)) {}

Collator::Collator(int codePage, const std::string& locale)
    : Collator(codePage, OpenCollator(locale)) {
  RankAscii();
}

void Collator::RankAscii() {
  asciiKeys_ = false;
  if (decoder_ != nullptr && !decoder_->KeepsAscii()) return;
  UErrorCode status = U_ZERO_ERROR;
  auto is = [&](UColAttribute attribute, UColAttributeValue value) {
    return ucol_getAttribute(collator_, attribute, &status) == value;
  };
  if (!is(UCOL_STRENGTH, UCOL_SECONDARY) || !is(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE) ||
      !is(UCOL_CASE_LEVEL, UCOL_OFF) || !is(UCOL_NUMERIC_COLLATION, UCOL_OFF) ||
      U_FAILURE(status) || HasAsciiContraction(collator_)) {
    return;
  }
  std::vector<UChar> ranked;
  int secondary = -1;
  for (UChar c = 0; c < 0x80; ++c) {
    int elements = 0;
    if (!OneCharacterElements(collator_, c, elements, secondary) || elements > 1) return;
    UChar none = 0;
    bool ignored = ucol_strcoll(collator_, &c, 1, &none, 0) == UCOL_EQUAL;
    if (ignored != (elements == 0)) return;
    if (!ignored) ranked.push_back(c);
  }
  // With one element per character and one secondary weight for all, only the primary
  // weights tell two such strings apart; the collator itself ranks them.
  auto order = [&](UChar a, UChar b) { return ucol_strcoll(collator_, &a, 1, &b, 1); };
  std::sort(ranked.begin(), ranked.end(),
            [&](UChar a, UChar b) { return order(a, b) == UCOL_LESS; });
  uint8_t rank = 0;
  for (size_t k = 0; k < ranked.size(); ++k) {
    if (k == 0 || order(ranked[k - 1], ranked[k]) != UCOL_EQUAL) ++rank;
    asciiRanks_[ranked[k]] = rank;
  }
  asciiKeys_ = true;
}

Collator::Collator() : Collator(codepage::SystemCodePage(), IcuLocaleFor(UserLocale())) {}

Collator::~Collator() { ucol_close(collator_); }

std::unique_ptr<Collator> Collator::Clone() const {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* copy = ucol_clone(collator_, &status);
  if (U_FAILURE(status)) throw EOutOfMemory("Out of memory");
  std::unique_ptr<Collator> clone(new Collator(codePage_, copy));
  clone->asciiKeys_ = asciiKeys_;
  clone->asciiRanks_ = asciiRanks_;
  return clone;
}

void Collator::Decode(std::string_view line, Decoded& out) const {
  // One UTF-16 unit per byte at most: four-byte UTF-8 sequences give two.
  if (out.capacity < line.size()) {
    out.capacity = std::max(line.size(), 2 * out.capacity);
    out.units.reset(new char16_t[out.capacity]);
  }
  out.invalid.clear();
  out.length = decoder_ != nullptr ? decoder_->Decode(line, out.units.get(), out.invalid)
                                   : DecodeUtf8(line, out.units.get(), out.invalid);
}

int Collator::Compare(std::string_view a, std::string_view b) {
  Decode(a, first_);
  Decode(b, second_);
  UCollationResult r = ucol_strcoll(collator_, reinterpret_cast<const UChar*>(first_.units.get()),
                                    static_cast<int32_t>(first_.length),
                                    reinterpret_cast<const UChar*>(second_.units.get()),
                                    static_cast<int32_t>(second_.length));
  if (r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
  // Equal to ICU: the maps of invalid bytes decide, as they do in the sort keys.
  return CompareMaps(first_.invalid, second_.invalid);
}

size_t Collator::SortKey(std::string_view line, uint8_t* key, size_t capacity) {
  Decode(line, first_);
  int32_t cap = static_cast<int32_t>(std::min<size_t>(capacity, INT32_MAX));
  int32_t length = ucol_getSortKey(collator_, reinterpret_cast<const UChar*>(first_.units.get()),
                                   static_cast<int32_t>(first_.length), key, cap);
  if (length <= 0) throw EOutOfMemory("Out of memory");
  const std::string& invalid = first_.invalid;
  size_t total = static_cast<size_t>(length) + invalid.size();
  if (total <= capacity && !invalid.empty()) {
    std::memcpy(key + length, invalid.data(), invalid.size());
  }
  return total;
}

bool Collator::IsAscii(std::string_view line) {
  const char* p = line.data();
  size_t n = line.size();
  uint64_t high = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    high |= word;
  }
  for (; i < n; ++i) high |= static_cast<unsigned char>(p[i]);
  return (high & 0x8080808080808080ull) == 0;
}

int Collator::CompareKeys(const uint8_t* a, size_t aLength, const uint8_t* b, size_t bLength) {
  size_t common = std::min(aLength, bLength);
  int r = common == 0 ? 0 : std::memcmp(a, b, common);  // an empty key may have no bytes at all
  if (r != 0) return r < 0 ? -1 : 1;
  return aLength < bLength ? -1 : aLength > bLength ? 1 : 0;
}

std::string Collator::UserLocale() {
  for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

std::string Collator::IcuLocaleFor(std::string_view localeName) {
  std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
  if (name == "C" || name == "POSIX") return {};
  return std::string(name);
}
