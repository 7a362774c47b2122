// A small deterministic rasterizer for the built-in skin's pictures: a canvas of straight
// (not premultiplied) RGBA floats, shapes given as signed distance functions (negative inside,
// in pixels) filled with one pixel of anti-aliasing, and a box blur for halos and shadows.
// Pixel (x, y) has its centre at (x + 0.5, y + 0.5).
#pragma once

#include <functional>
#include <vector>

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// A colour from 8-bit channels.
Rgba Rgb(int r, int g, int b, float a = 1.0f);
// A colour from a skin colour value (red in the low byte).
Rgba SkinColor(unsigned value, float a = 1.0f);
Rgba Mix(const Rgba& from, const Rgba& to, float t);
Rgba WithAlpha(const Rgba& color, float a);

using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

namespace shape {
Sdf RoundRect(float x0, float y0, float x1, float y1, float radius);
Sdf Circle(float cx, float cy, float radius);
// A line from (ax, ay) to (bx, by) with round ends, width thick.
Sdf Line(float ax, float ay, float bx, float by, float width);
// A closed polygon of the given corner points.
Sdf Polygon(std::vector<std::pair<float, float>> points);
// The outline of a shape, width thick, centred on its edge.
Sdf Outline(Sdf inner, float width);
// The outline lying just inside a shape's edge.
Sdf InnerOutline(Sdf inner, float width);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Inset(Sdf a, float by);
}  // namespace shape

namespace paint {
Paint Solid(Rgba color);
// From `top` at y0 to `bottom` at y1, clamped beyond.
Paint Vertical(float y0, Rgba top, float y1, Rgba bottom);
Paint Horizontal(float x0, Rgba left, float x1, Rgba right);
}  // namespace paint

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // Lays color over pixel (x, y) with its alpha times cover (source over).
  void Blend(int x, int y, const Rgba& color, float cover);
  // Fills the inside of sdf, with colour from paint; opacity scales the whole fill.
  void Fill(const Sdf& sdf, const Paint& paint, float opacity = 1.0f);
  void Fill(const Sdf& sdf, const Rgba& color, float opacity = 1.0f);
  // Lays a whole canvas over this one at (x, y).
  void Draw(const Canvas& other, int x, int y);
  // Copies a canvas here at (x, y), replacing what was there.
  void Put(const Canvas& other, int x, int y);
  // The part from (x, y), width by height.
  Canvas Crop(int x, int y, int width, int height) const;
  Canvas MirroredX() const;
  Canvas MirroredY() const;
  // Turned a quarter clockwise.
  Canvas Rotated() const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// A coverage map (0..1 per pixel) made by filling shapes, blurred, then laid as colour.
class Coverage {
 public:
  Coverage(int width, int height);
  void Fill(const Sdf& sdf, float amount = 1.0f);
  // Three box passes of the given radius: close to a Gaussian of sigma ~ radius.
  void Blur(int radius);
  // Multiplies coverage by that of another map.
  void Times(const Coverage& other);
  void Invert();
  float At(int x, int y) const { return values_[static_cast<size_t>(y) * width_ + x]; }
  // Lays color on canvas with alpha = coverage * opacity.
  void LayOn(Canvas& canvas, const Paint& paint, float opacity = 1.0f) const;

 private:
  int width_;
  int height_;
  std::vector<float> values_;
};
