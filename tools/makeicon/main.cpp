// makeicon OUTPUT.ico: writes the program's icon, a text sheet with a funnel in front of it,
// as an icon file holding one 32 x 32 image with 32-bit colour (straight alpha) and its
// transparency mask.
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSize = 32;
constexpr int kSamples = 4;  // per axis, for smooth edges

struct Point {
  double x;
  double y;
};

struct Color {
  double r, g, b, a;  // premultiplied, 0..1
};

Color Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1.0}; }

// Even-odd point-in-polygon test.
bool Inside(const std::vector<Point>& polygon, Point p) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[i];
    const Point b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

class Canvas {
 public:
  Canvas() : pixels_(kSize * kSize, Color{0, 0, 0, 0}) {}

  // Paints the polygon over what is there, its coverage sampled kSamples^2 times per pixel.
  void Fill(const std::vector<Point>& polygon, Color color) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const Point p{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples};
            if (Inside(polygon, p)) ++hits;
          }
        }
        if (hits == 0) continue;
        const double coverage = static_cast<double>(hits) / (kSamples * kSamples);
        Color& dst = pixels_[y * kSize + x];
        const double a = color.a * coverage;
        dst.r = color.r * coverage + dst.r * (1 - a);
        dst.g = color.g * coverage + dst.g * (1 - a);
        dst.b = color.b * coverage + dst.b * (1 - a);
        dst.a = a + dst.a * (1 - a);
      }
    }
  }

  void Rect(double left, double top, double right, double bottom, Color color) {
    Fill({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, color);
  }

  const Color& At(int x, int y) const { return pixels_[y * kSize + x]; }

 private:
  std::vector<Color> pixels_;
};

void Draw(Canvas& c) {
  const Color border = Rgb(0x3C, 0x4E, 0x72);
  // The text sheet with its folded corner.
  c.Fill({{4, 2}, {17, 2}, {23, 8}, {23, 29}, {4, 29}}, border);
  c.Fill({{5, 3}, {16.6, 3}, {22, 8.4}, {22, 28}, {5, 28}}, Rgb(0xFF, 0xFF, 0xFF));
  c.Fill({{16, 2.5}, {16, 9}, {22.5, 9}}, border);
  c.Fill({{17, 4}, {17, 8}, {21, 8}}, Rgb(0xC9, 0xD6, 0xEC));
  // Its lines of text; the struck-out one is a repeat that goes.
  const Color line = Rgb(0x70, 0x84, 0xAD);
  c.Rect(7, 6, 14, 7.5, line);
  c.Rect(7, 10, 19, 11.5, line);
  c.Rect(7, 14, 12, 15.5, line);
  c.Rect(7, 18, 12, 19.5, Rgb(0xD8, 0x3A, 0x2E));
  c.Rect(7, 22, 12, 23.5, line);
  // The funnel in front of the sheet's lower right.
  const Color funnelEdge = Rgb(0x0E, 0x33, 0x7A);
  c.Fill({{12.5, 13}, {31.5, 13}, {24.5, 22}, {24.5, 30}, {19.5, 31.5}, {19.5, 22}}, funnelEdge);
  c.Fill({{14.5, 14.2}, {29.5, 14.2}, {23.4, 21.6}, {23.4, 29.2}, {20.6, 30}, {20.6, 21.6}},
         Rgb(0x1F, 0x5F, 0xC4));
  c.Fill({{15, 14.2}, {29, 14.2}, {27.6, 16}, {16.4, 16}}, Rgb(0x7F, 0xB4, 0xF2));
  c.Fill({{21.2, 22}, {22.2, 22}, {22.2, 29}, {21.2, 29.3}}, Rgb(0x4C, 0x8B, 0xE6));
}

void Put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

uint8_t Channel(double value, double alpha) {
  // Back from premultiplied to the straight alpha the icon format holds.
  const double straight = alpha > 0 ? value / alpha : 0;
  const int v = static_cast<int>(straight * 255 + 0.5);
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

std::vector<uint8_t> IconFile(const Canvas& c) {
  constexpr uint32_t kPixelBytes = kSize * kSize * 4;
  constexpr uint32_t kMaskBytes = kSize * (kSize / 8);  // 1 bit per pixel, rows of 32 bits
  constexpr uint32_t kImageBytes = 40 + kPixelBytes + kMaskBytes;
  std::vector<uint8_t> out;
  // Icon directory with one entry.
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  out.push_back(kSize);
  out.push_back(kSize);
  out.push_back(0);  // no palette
  out.push_back(0);
  Put16(out, 1);   // planes
  Put16(out, 32);  // bits per pixel
  Put32(out, kImageBytes);
  Put32(out, 22);  // the image follows the directory
  // Bitmap header: the height counts the colour rows and the mask rows.
  Put32(out, 40);
  Put32(out, kSize);
  Put32(out, kSize * 2);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);  // uncompressed
  Put32(out, kPixelBytes + kMaskBytes);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  // Rows bottom-up, blue, green, red, alpha.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; ++x) {
      const Color& p = c.At(x, y);
      const uint8_t alpha = static_cast<uint8_t>(p.a * 255 + 0.5);
      out.push_back(alpha ? Channel(p.b, p.a) : 0);
      out.push_back(alpha ? Channel(p.g, p.a) : 0);
      out.push_back(alpha ? Channel(p.r, p.a) : 0);
      out.push_back(alpha);
    }
  }
  // Mask rows bottom-up: a set bit is a transparent pixel.
  for (int y = kSize - 1; y >= 0; --y) {
    std::array<uint8_t, kSize / 8> row{};
    for (int x = 0; x < kSize; ++x) {
      if (static_cast<uint8_t>(c.At(x, y).a * 255 + 0.5) == 0) {
        row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makeicon OUTPUT.ico\n");
    return 2;
  }
  Canvas canvas;
  Draw(canvas);
  const std::vector<uint8_t> bytes = IconFile(canvas);
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[1]);
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
