// The binary form-stream format ("TPF0"): its signature, the prefix flags of a component and
// the value types that open every stored value. Shared by the reader and the layout compiler.
// Integers are little-endian; names are short strings (one length byte, then the bytes).
#pragma once

#include <cstdint>

namespace formstream {

// The four bytes every form stream begins with.
inline constexpr char kSignature[4] = {'T', 'P', 'F', '0'};

// A component may open with the byte 0xF0 | flags; with ffChildPos an integer value follows.
inline constexpr uint8_t kPrefixMask = 0xF0;
inline constexpr uint8_t ffInherited = 1;
inline constexpr uint8_t ffChildPos = 2;
inline constexpr uint8_t ffInline = 4;

}  // namespace formstream

// The first byte of a stored value.
enum class TValueType : uint8_t {
  vaNull,  // end of a list, of properties or of components
  vaList,  // values until vaNull
  vaInt8,
  vaInt16,
  vaInt32,
  vaExtended,  // 10-byte x87 extended float
  vaString,    // 1-byte length + 8-bit text
  vaIdent,     // short string
  vaFalse,
  vaTrue,
  vaBinary,   // 4-byte length + bytes
  vaSet,      // short strings until an empty one
  vaLString,  // 4-byte length + 8-bit text
  vaNil,
  vaCollection,  // items (optional order integer, vaList, properties, vaNull) until vaNull
  vaSingle,      // 4-byte IEEE float
  vaCurrency,    // 8-byte integer, 1/10000 units
  vaDate,        // 8-byte IEEE double
  vaWString,     // 4-byte count of UTF-16 units + UTF-16LE
  vaInt64,
  vaUTF8String,  // 4-byte length + UTF-8
};

// The highest value type the format defines; any byte above it is not a value.
inline constexpr uint8_t kLastValueType = static_cast<uint8_t>(TValueType::vaUTF8String);
