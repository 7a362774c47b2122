// Readers for the typed values that the skin manager's stored settings hold: colours and
// character sets written either as numbers or as the class library's identifiers
// ("clBlack", "DEFAULT_CHARSET"), and font styles written as sets. Colours are 0x00BBGGRR, or
// 0xFF0000nn for system colour nn. An identifier that names nothing raises
// EReadError "Invalid property value".
#pragma once

#include <cstdint>

class TReader;

namespace storedvalue {

int32_t ReadColor(TReader& reader);
int32_t ReadCharset(TReader& reader);
// The set [fsBold, fsItalic, fsUnderline, fsStrikeOut] as bits 0 to 3.
uint8_t ReadFontStyles(TReader& reader);

}  // namespace storedvalue
