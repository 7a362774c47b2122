// Writers for the skin's image entries, each to an exact file size so that the entries match
// their table: a 24-bit uncompressed bottom-up BMP file whose size counts two trailing padding
// bytes after the pixel rows, and an 8-bit RGBA non-interlaced PNG whose IDAT is compressed
// with fixed settings (zlib level 9, per-row filter by least absolute sum) and brought to the
// exact size with a private ancillary chunk ("skIn", zero bytes). Both throw std::runtime_error
// when the size cannot be met.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/makeskin/Canvas.h"

namespace imagefiles {

// The BMP file of an opaque canvas; fileSize must be the header, the rows and 2 bytes.
std::vector<uint8_t> Bmp24(const Canvas& canvas, size_t fileSize);
std::vector<uint8_t> PngRgba(const Canvas& canvas, size_t fileSize);

}  // namespace imagefiles
