/*
 * Builds pictures by evaluating closures at pixel centres. The shape functions return distance
 * closures that hold copies of their parameters and can wrap one another; the paint functions
 * return colour closures called with the same coordinates. Canvas::Fill turns distance into
 * coverage and passes the colour to Blend, the source-over step that Draw and Coverage::LayOn also
 * end in. Coverage keeps one float per pixel for effects that take several steps, such as fill,
 * blur, invert and multiply, before the result is laid on a canvas.
 */
#include "tools/makeskin/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Rgba Rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Unpacks from the low byte up: 0xFF8040 gives red 0x40, green 0x80, blue 0xFF. Bits above the low
// 24 are ignored.
Rgba SkinColor(unsigned value, float a) {
  return Rgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF, a);
}

Rgba Mix(const Rgba& from, const Rgba& to, float t) {
  // Clamping here is what makes the gradients hold their end colours beyond their end points.
  t = Clamp01(t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Rgba WithAlpha(const Rgba& color, float a) { return {color.r, color.g, color.b, a}; }

namespace shape {

Sdf RoundRect(float x0, float y0, float x1, float y1, float radius) {
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  return [=](float x, float y) {
    // q is the point's offset from the corner circle's centre, folded into one quadrant by fabs.
    // For a box from 0 to 10 with radius 2, the point (5, 0) gives q = (-3, 2) and distance 2 + 0
    // - 2 = 0, on the edge; the centre gives (-3, -3) and 0 - 3 - 2 = -5.
    float qx = std::fabs(x - cx) - hx + radius;
    float qy = std::fabs(y - cy) - hy + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Sdf Circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Sdf Line(float ax, float ay, float bx, float by, float width) {
  return [=](float x, float y) {
    float ex = bx - ax, ey = by - ay;
    float wx = x - ax, wy = y - ay;
    float length2 = ex * ex + ey * ey;
    // t is the nearest point's position along the segment; clamping it to the ends makes the caps
    // round. A zero-length line becomes a dot.
    float t = length2 > 0 ? Clamp01((wx * ex + wy * ey) / length2) : 0.0f;
    return std::hypot(wx - ex * t, wy - ey * t) - width / 2;
  };
}

Sdf Polygon(std::vector<std::pair<float, float>> points) {
  // Keeps the smallest squared distance to an edge and takes one root at the end. The sign starts
  // positive, outside, and flips at each edge that a ray from the point crosses, so the winding
  // direction does not matter. Needs at least one point, and neighbouring points must differ
  // because the squared edge length is a divisor.
  return [points = std::move(points)](float x, float y) {
    const size_t n = points.size();
    float dx0 = x - points[0].first, dy0 = y - points[0].second;
    float d = dx0 * dx0 + dy0 * dy0;
    float sign = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      float ex = points[j].first - points[i].first, ey = points[j].second - points[i].second;
      float wx = x - points[i].first, wy = y - points[i].second;
      float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
      float bx = wx - ex * t, by = wy - ey * t;
      d = std::min(d, bx * bx + by * by);
      // The half-open test on y counts a corner shared by two edges once, not twice.
      bool c1 = y >= points[i].second, c2 = y<points[j].second, c3 = ex * wy> ey * wx;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
  };
}

Sdf Outline(Sdf inner, float width) {
  return [=](float x, float y) { return std::fabs(inner(x, y)) - width / 2; };
}

Sdf InnerOutline(Sdf inner, float width) {
  return [=](float x, float y) {
    float d = inner(x, y);
    // Negative only where d lies between -width and 0, so the band stays within the shape.
    return std::max(d, -d - width);
  };
}

Sdf Union(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf Subtract(Sdf a, Sdf b) {
  // Negating b swaps its inside and outside; the maximum then keeps points inside a and outside b.
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf Inset(Sdf a, float by) {
  // Raising the distance moves the edge inward: a point 3 deep with by = 2 is left 1 deep.
  return [=](float x, float y) { return a(x, y) + by; };
}

}  // namespace shape

namespace paint {

Paint Solid(Rgba color) {
  return [=](float, float) { return color; };
}

Paint Vertical(float y0, Rgba top, float y1, Rgba bottom) {
  // y0 and y1 must differ, as their difference is the divisor; y1 may be the smaller.
  return [=](float, float y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); };
}

Paint Horizontal(float x0, Rgba left, float x1, Rgba right) {
  return [=](float x, float) { return Mix(left, right, (x - x0) / (x1 - x0)); };
}

}  // namespace paint

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::Blend(int x, int y, const Rgba& color, float cover) {
  // Clipping here lets Draw and LayOn pass positions beyond the canvas.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float sa = Clamp01(color.a * cover);
  if (sa <= 0) return;
  Rgba& d = At(x, y);
  float oa = sa + d.a * (1 - sa);
  if (oa <= 0) return;
  float keep = d.a * (1 - sa);
  // Colours are weighted by alpha and divided by the total because they are stored straight.
  // Half-covering white over opaque black gives 0.5 grey at alpha 1; over an empty pixel keep is
  // 0, so the colour goes in unchanged with no dark fringe.
  d.r = (color.r * sa + d.r * keep) / oa;
  d.g = (color.g * sa + d.g * keep) / oa;
  d.b = (color.b * sa + d.b * keep) / oa;
  d.a = oa;
}

void Canvas::Fill(const Sdf& sdf, const Paint& paint, float opacity) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // The edge is one pixel wide: distance 0.5 gives no cover, 0 gives half and -0.5 gives full.
      float cover = Clamp01(0.5f - sdf(px, py));
      if (cover > 0) Blend(x, y, paint(px, py), cover * opacity);
    }
  }
}

void Canvas::Fill(const Sdf& sdf, const Rgba& color, float opacity) {
  Fill(sdf, paint::Solid(color), opacity);
}

void Canvas::Draw(const Canvas& other, int x, int y) {
  for (int j = 0; j < other.height_; ++j) {
    for (int i = 0; i < other.width_; ++i) Blend(x + i, y + j, other.At(i, j), 1.0f);
  }
}

void Canvas::Put(const Canvas& other, int x, int y) {
  for (int j = 0; j < other.height_; ++j) {
    for (int i = 0; i < other.width_; ++i) {
      if (x + i >= 0 && y + j >= 0 && x + i < width_ && y + j < height_) {
        // Transparent source pixels also overwrite, unlike in Draw.
        At(x + i, y + j) = other.At(i, j);
      }
    }
  }
}

Canvas Canvas::Crop(int x, int y, int width, int height) const {
  Canvas part(width, height);
  for (int j = 0; j < height; ++j) {
    // At does no range check, so the rectangle must lie wholly within this canvas.
    for (int i = 0; i < width; ++i) part.At(i, j) = At(x + i, y + j);
  }
  return part;
}

Canvas Canvas::MirroredX() const {
  Canvas out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.At(width_ - 1 - x, y) = At(x, y);
  }
  return out;
}

Canvas Canvas::MirroredY() const {
  Canvas out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.At(x, height_ - 1 - y) = At(x, y);
  }
  return out;
}

Canvas Canvas::Rotated() const {
  Canvas out(height_, width_);
  for (int y = 0; y < height_; ++y) {
    // The sizes swap: in a 3 x 2 canvas the top-left pixel (0, 0) lands at (1, 0), the top right
    // of the 2 x 3 result.
    for (int x = 0; x < width_; ++x) out.At(height_ - 1 - y, x) = At(x, y);
  }
  return out;
}

Coverage::Coverage(int width, int height)
    : width_(width), height_(height), values_(static_cast<size_t>(width) * height, 0.0f) {}

void Coverage::Fill(const Sdf& sdf, float amount) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float cover = Clamp01(0.5f - sdf(x + 0.5f, y + 0.5f)) * amount;
      float& v = values_[static_cast<size_t>(y) * width_ + x];
      // Overlapping fills build up without passing 1 while amount is within 0..1: two of 0.5 give
      // 0.75.
      v = v + cover * (1 - v);
    }
  }
}

void Coverage::Blur(int radius) {
  std::vector<float> line;
  // Slides a window of 2 * radius + 1 cells along each line, so the cost does not grow with the
  // radius. The line is copied first because results overwrite values_ while old values are still
  // needed. Cells beyond the ends count as 0, so coverage fades at the map's border.
  auto pass = [&](int count, int length, auto index) {
    line.resize(length);
    for (int c = 0; c < count; ++c) {
      for (int i = 0; i < length; ++i) line[i] = values_[index(c, i)];
      float sum = 0;
      for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? line[i] : 0;
      for (int i = 0; i < length; ++i) {
        values_[index(c, i)] = sum / (2 * radius + 1);
        int out = i - radius, in = i + radius + 1;
        if (out >= 0) sum -= line[out];
        if (in < length) sum += line[in];
      }
    }
  };
  for (int k = 0; k < 3; ++k) {
    pass(height_, width_, [this](int row, int i) { return static_cast<size_t>(row) * width_ + i; });
    pass(width_, height_, [this](int col, int i) { return static_cast<size_t>(i) * width_ + col; });
  }
}

void Coverage::Times(const Coverage& other) {
  // Cells are matched by flat index, so both maps must have the same width and height.
  for (size_t i = 0; i < values_.size(); ++i) values_[i] *= other.values_[i];
}

void Coverage::Invert() {
  // Inverting a map and multiplying another by it cuts the first map's shape out of the second.
  for (float& v : values_) v = 1 - v;
}

void Coverage::LayOn(Canvas& canvas, const Paint& paint, float opacity) const {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float v = At(x, y) * opacity;
      if (v > 0) canvas.Blend(x, y, paint(x + 0.5f, y + 0.5f), v);
    }
  }
}
