/*
 * Encodes a Canvas in memory as a 24-bit BMP or an RGBA PNG of exactly the byte count the caller
 * asks for, and throws std::runtime_error when that count cannot be met. A BMP's size follows from
 * its dimensions, so there the count is just checked. A PNG's pixels pass through Filtered and
 * Deflate, and any gap between the result and the requested size is filled by an extra chunk.
 */
#include "tools/makeskin/ImageFiles.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace imagefiles {
namespace {

// Clamps before scaling, so the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutBe32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so it starts here.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBe32(out, static_cast<uint32_t>(crc));
}

uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  // Ties must go to a, then b, then c, as PNG decoders use the same order to undo the filter. For
  // a = 10, b = 20, c = 15 the estimate is 15 and c is chosen.
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Filtered scanlines: each row its filter byte, then the row filtered.
std::vector<uint8_t> Filtered(const std::vector<uint8_t>& raw, int width, int height) {
  // Tries all five PNG filters on a row and keeps the one with the smallest sum of absolute
  // residuals, a cheap guess at what will compress best. Predictions use the unfiltered bytes,
  // with 0 for neighbours left of or above the image.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> out;
  std::vector<uint8_t> candidate(stride), best(stride);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = raw.data() + y * stride;
    const uint8_t* up = y > 0 ? row - stride : nullptr;
    long bestScore = -1;
    uint8_t bestFilter = 0;
    for (uint8_t filter = 0; filter < 5; ++filter) {
      long score = 0;
      for (size_t i = 0; i < stride; ++i) {
        int a = i >= 4 ? row[i - 4] : 0;
        int b = up ? up[i] : 0;
        int c = (up && i >= 4) ? up[i - 4] : 0;
        int predicted = 0;
        switch (filter) {
          case 1:
            predicted = a;
            break;
          case 2:
            predicted = b;
            break;
          case 3:
            predicted = (a + b) / 2;
            break;
          case 4:
            predicted = Paeth(a, b, c);
            break;
          default:
            break;
        }
        candidate[i] = static_cast<uint8_t>(row[i] - predicted);
        // Read as signed, a residual of 255 counts as 1, since it means one less than predicted.
        score += std::abs(static_cast<int8_t>(candidate[i]));
      }
      // The strict comparison leaves ties with the lower filter number, and -1 marks that nothing
      // has been scored yet.
      if (bestScore < 0 || score < bestScore) {
        bestScore = score;
        bestFilter = filter;
        best = candidate;
      }
    }
    out.push_back(bestFilter);
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  z_stream z{};
  // 15 window bits select the zlib wrapper, which PNG requires around its IDAT data.
  if (deflateInit2(&z, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  // deflateBound gives room for the worst case, so a single Z_FINISH call can complete the stream.
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  // Freed before the result is tested, so the throw below does not leak zlib's state.
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return out;
}

}  // namespace

std::vector<uint8_t> Bmp24(const Canvas& canvas, size_t fileSize) {
  const int width = canvas.Width(), height = canvas.Height();
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and takes 16.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  const size_t pixels = stride * height;
  // Headers take 54 bytes and two zero bytes end the file, so a 5 x 3 picture must be 54 + 48 + 2
  // = 104 bytes.
  if (fileSize != 54 + pixels + 2) {
    throw std::runtime_error("BMP of " + std::to_string(width) + "x" + std::to_string(height) +
                             " cannot be " + std::to_string(fileSize) + " bytes");
  }
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutLe(out, static_cast<uint32_t>(fileSize), 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(width), 4);
  PutLe(out, static_cast<uint32_t>(height), 4);  // positive: rows bottom-up
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);  // BI_RGB
  PutLe(out, static_cast<uint32_t>(pixels + 2), 4);
  PutLe(out, 2835, 4);  // 72 dpi
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    size_t rowStart = out.size();
    for (int x = 0; x < width; ++x) {
      const Rgba& p = canvas.At(x, y);
      // Alpha is dropped and the colour written as it stands, so transparency must be flattened
      // beforehand.
      out.push_back(Byte(p.b));
      out.push_back(Byte(p.g));
      out.push_back(Byte(p.r));
    }
    out.resize(rowStart + stride, 0);
  }
  out.resize(fileSize, 0);
  return out;
}

std::vector<uint8_t> PngRgba(const Canvas& canvas, size_t fileSize) {
  const int width = canvas.Width(), height = canvas.Height();
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba& p = canvas.At(x, y);
      uint8_t a = Byte(p.a);
      // Fully transparent pixels carry no colour, which keeps them alike for the compressor.
      raw.push_back(a ? Byte(p.r) : 0);
      raw.push_back(a ? Byte(p.g) : 0);
      raw.push_back(a ? Byte(p.b) : 0);
      raw.push_back(a);
    }
  }
  std::vector<uint8_t> idat = Deflate(Filtered(raw, width, height));

  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Signature, IHDR, IDAT and IEND, with 12 bytes of length, type and CRC per chunk. With 100
  // compressed bytes that is 8 + 25 + 112 + 12 = 157.
  const size_t fixed = sizeof kSignature + (12 + 13) + (12 + idat.size()) + 12;
  // A padding chunk takes at least 12 bytes itself, so after 157 the next size that can be reached
  // is 169.
  if (fileSize < fixed || (fileSize != fixed && fileSize - fixed < 12)) {
    throw std::runtime_error("PNG of " + std::to_string(width) + "x" + std::to_string(height) +
                             " compresses to " + std::to_string(fixed) + " bytes, cannot be " +
                             std::to_string(fileSize));
  }
  std::vector<uint8_t> out(kSignature, kSignature + sizeof kSignature);
  std::vector<uint8_t> header;
  PutBe32(header, static_cast<uint32_t>(width));
  PutBe32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive, no interlace
  PutChunk(out, "IHDR", header);
  // The lower-case first letter marks the chunk as ancillary, so decoders that do not know it skip
  // it. For 200 bytes requested and 157 fixed it carries 31 zeros.
  if (fileSize != fixed) PutChunk(out, "skIn", std::vector<uint8_t>(fileSize - fixed - 12, 0));
  PutChunk(out, "IDAT", idat);
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace imagefiles
