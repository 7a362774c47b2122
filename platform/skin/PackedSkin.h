// The packed skin format: the built-in skin's data and ".asz" skin files.
//
// All integers are 32-bit signed little-endian, fields without padding:
//   "ASzf" (letter case counts), entry count,
//   per entry: name length, name (8-bit, no terminator), unpacked size, one complete zlib
//   stream (RFC 1950) that inflates to exactly the unpacked size; the next entry begins at
//   the first byte after the stream's check value.
// The entry named "Options.dat" (ASCII letter case aside) is the settings text; every other
// entry is an image under its stored name, in container order.
//
// Unpack raises, and then nothing of the data is used:
//   ESkinDataError "Loaded data is not a packed skin file": the magic differs, the entry count
//     is below 1, or a name length or unpacked size is negative;
//   ESkinDataError with zlib's message ("data error", "insufficient memory" as EOutOfMemory):
//     a stream that is not valid zlib data or whose check value does not match;
//   EReadError "Stream read error": the data ends inside an entry, or a stream ends before
//     its unpacked size has come out;
//   ESkinDataError "Packed skin entry is larger than its stated size": a stream that goes on
//     giving bytes after its unpacked size;
//   ESkinDataError "Packed skin holds no Options.dat" / "Packed skin holds more than one
//     Options.dat": the settings text missing or ambiguous;
//   ESkinDataError "... is larger than the limit of ..." / "... has more than the limit of ...":
//     the data is beyond the limits of SkinLimits.h: more than 4,096 entries (checked before
//     any entry is read), a settings entry above 4 MiB, or entries whose unpacked sizes add up
//     to more than 32 MiB; each entry is checked before it is inflated.
// An unpacked size of 0 is taken when its stream inflates to nothing (an empty entry); bytes
// after the last entry are ignored. Memory grows with the bytes that really come out, never
// with a stated size.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/skin/SkinEntry.h"
#include "platform/skin/UnpackedSkin.h"

namespace packedskin {

// The name of the settings entry.
inline constexpr const char* kSettingsName = "Options.dat";

UnpackedSkin Unpack(std::span<const uint8_t> data);

// Raises Unpack's "Loaded data is not a packed skin file" unless start begins with the magic:
// a file's first four bytes are checked before the rest of it is read.
void CheckMagic(std::span<const uint8_t> start);

// Packs entries in the given order, each stream at zlib's default compression level.
std::vector<uint8_t> Pack(const std::vector<SkinEntry>& entries);

}  // namespace packedskin
