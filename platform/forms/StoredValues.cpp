/*
 * Turns stored colours, character sets and font styles into plain numbers. Colours and character
 * sets take one of two paths, picked by the type of the next stored value: an integer is returned
 * as read, with no range check, while an identifier is looked up in the tables, ignoring letter
 * case. Font styles are read as a set and gathered into bits. A name that no table holds ends in
 * the same exception on every path.
 */
#include "platform/forms/StoredValues.h"

#include <iterator>
#include <string>
#include <string_view>

#include "platform/classes/Reader.h"
#include "platform/skin/AsciiText.h"
#include "platform/system/Exceptions.h"

namespace storedvalue {
namespace {

struct NamedValue {
  std::string_view name;
  int32_t value;
};

// The plain colours, then clNone and clDefault.
constexpr NamedValue kColors[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x000080},  {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000},    {"clPurple", 0x800080},
    {"clTeal", 0x808000},  {"clGray", 0x808080},    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},   {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF}, {"clNone", 0x1FFFFFFF},  {"clDefault", 0x20000000},
};

// System colours by their index.
constexpr std::string_view kSystemColors[] = {
    "clScrollBar",    "clBackground",  "clActiveCaption", "clInactiveCaption",
    "clMenu",         "clWindow",      "clWindowFrame",   "clMenuText",
    "clWindowText",   "clCaptionText", "clActiveBorder",  "clInactiveBorder",
    "clAppWorkSpace", "clHighlight",   "clHighlightText", "clBtnFace",
    "clBtnShadow",    "clGrayText",    "clBtnText",       "clInactiveCaptionText",
    "clBtnHighlight", "cl3DDkShadow",  "cl3DLight",       "clInfoText",
    "clInfoBk",
};

constexpr NamedValue kCharsets[] = {
    {"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};

// The position is the bit number ReadFontStyles sets, so reordering the names would change its
// results.
constexpr std::string_view kFontStyles[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

[[noreturn]] void Invalid() { throw EReadError("Invalid property value"); }

bool IsIntegerValue(TValueType type) {
  return type == TValueType::vaInt8 || type == TValueType::vaInt16 || type == TValueType::vaInt32 ||
         type == TValueType::vaInt64;
}

// Leaves value untouched when no name matches, so callers must test the answer before they use it.
template <size_t N>
bool FindNamed(const NamedValue (&table)[N], const std::string& ident, int32_t& value) {
  for (const NamedValue& entry : table) {
    if (ascii::EqualNoCase(entry.name, ident)) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t ReadColor(TReader& reader) {
  // The type has to be looked at first, because integers and identifiers are read by different
  // calls.
  if (IsIntegerValue(reader.NextValue())) return reader.ReadInteger();
  std::string ident = reader.ReadIdent();
  int32_t color = 0;
  if (FindNamed(kColors, ident, color)) return color;
  // The table index becomes the low byte, so entries must keep their places: clBtnFace is entry 15
  // and gives 0xFF00000F. As a signed 32-bit number every such colour is negative.
  for (size_t i = 0; i < std::size(kSystemColors); ++i) {
    if (ascii::EqualNoCase(kSystemColors[i], ident)) {
      return static_cast<int32_t>(0xFF000000u | i);
    }
  }
  Invalid();
}

int32_t ReadCharset(TReader& reader) {
  if (IsIntegerValue(reader.NextValue())) return reader.ReadInteger();
  int32_t charset = 0;
  if (!FindNamed(kCharsets, reader.ReadIdent(), charset)) Invalid();
  return charset;
}

uint8_t ReadFontStyles(TReader& reader) {
  uint8_t styles = 0;
  // [fsBold, fsUnderline] gives 1 | 4 = 5. A repeated style changes nothing, and an empty set
  // gives 0.
  for (const std::string& element : reader.ReadSet()) {
    size_t i = 0;
    while (i < std::size(kFontStyles) && !ascii::EqualNoCase(kFontStyles[i], element)) ++i;
    // Reaching the table's end means that no name matched; the check keeps a bit beyond the four
    // styles from being set.
    if (i == std::size(kFontStyles)) Invalid();
    styles = static_cast<uint8_t>(styles | (1u << i));
  }
  return styles;
}

}  // namespace storedvalue
