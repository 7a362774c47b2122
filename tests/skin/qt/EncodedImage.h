// The bytes of an image file (BMP, PNG) holding image, as a skin's entry holds them.
#pragma once

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <vector>

inline std::vector<uint8_t> EncodedImage(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
