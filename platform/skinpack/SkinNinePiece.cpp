/*
 * Cuts a bordered picture into nine images and lays them out over a target of another size. The
 * constructor fits the borders to the picture, finds the pixels outside the shape by a flood fill
 * from the edges, and stores a copy and, where needed, a mask for each piece. Draw and
 * ClearOutside both go through DrawSet and so through the same Places, which is why a mask covers
 * the same pixels as its piece, provided both calls get the same target and stretch.
 */
#include "platform/skinpack/SkinNinePiece.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

// Splits an extent into a start border, a middle and an end border, the borders shrunk in
// proportion where they do not fit.
void Split(int extent, int start, int end, int& outStart, int& outEnd) {
  if (static_cast<int64_t>(start) + end > extent) {
    // Borders 6 and 3 in an extent of 5 become 6 * 5 / 9 = 3 and 5 - 3 = 2. Taking the end as the
    // remainder makes the two fill the extent exactly, whatever the division drops. The sums are
    // 64-bit because two large borders could overflow an int.
    outStart = static_cast<int>(static_cast<int64_t>(start) * extent / (int64_t{start} + end));
    outEnd = extent - outStart;
  } else {
    outStart = start;
    outEnd = end;
  }
}

// Marks (2) the pixels outside the shape: more than half transparent, outside the centre, and
// joined through such pixels to an outer edge whose border is wider than 0.
std::vector<uint8_t> OutsidePixels(const QImage& picture, int left, int top, int right,
                                   int bottom) {
  const int w = picture.width();
  const int h = picture.height();
  // 0 closed, 1 open, 2 outside.
  std::vector<uint8_t> marks(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    const bool middleRow = y >= top && y < h - bottom;
    for (int x = 0; x < w; ++x) {
      const bool centre = middleRow && x >= left && x < w - right;
      // Stores 1 for an open pixel, else 0: alpha 127 is open, 128 is closed.
      marks[static_cast<size_t>(y) * w + x] = !centre && qAlpha(line[x]) < 128;
    }
  }
  std::vector<std::pair<int, int>> stack;
  auto seed = [&](int x, int y) {
    uint8_t& mark = marks[static_cast<size_t>(y) * w + x];
    // Closed pixels stop the fill, and pixels already marked 2 are not pushed again, so it ends
    // after at most one visit to each pixel.
    if (mark != 1) return;
    mark = 2;
    stack.emplace_back(x, y);
  };
  for (int x = 0; x < w; ++x) {
    if (top > 0) seed(x, 0);
    if (bottom > 0) seed(x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    if (left > 0) seed(0, y);
    if (right > 0) seed(w - 1, y);
  }
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    if (x > 0) seed(x - 1, y);
    if (x + 1 < w) seed(x + 1, y);
    if (y > 0) seed(x, y - 1);
    if (y + 1 < h) seed(x, y + 1);
  }
  return marks;
}

}  // namespace

SkinNinePiece::SkinNinePiece(const QImage& picture, int left, int top, int right, int bottom)
    : size_(picture.size()) {
  if (picture.isNull()) return;
  const int w = picture.width();
  const int h = picture.height();
  left_ = std::clamp(left, 0, w);
  // The right border gets what the left one leaves: in a picture 10 wide, 8 and 5 become 8 and 2.
  // The pairs therefore fit the picture, and Places on the picture's own rectangle gives the
  // borders unshrunk.
  right_ = std::clamp(right, 0, w - left_);
  top_ = std::clamp(top, 0, h);
  bottom_ = std::clamp(bottom, 0, h - top_);
  const std::array<QRect, 9> places = Places(QRect(QPoint(0, 0), size_));
  const std::vector<uint8_t> marks = OutsidePixels(picture, left_, top_, right_, bottom_);
  for (int piece = 0; piece < 9; ++piece) {
    const QRect& place = places[piece];
    // The piece stays a null image, which DrawSet skips.
    if (place.isEmpty()) continue;
    pieces_[piece] = picture.copy(place);
    if (piece == kCentre) continue;
    QImage mask(place.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    bool any = false;
    for (int y = 0; y < place.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
      // The marks cover the whole picture, so the row starts at the piece's own offset within it.
      const uint8_t* row = &marks[static_cast<size_t>(place.top() + y) * w + place.left()];
      for (int x = 0; x < place.width(); ++x) {
        if (row[x] == 2) {
          // Opaque black; ClearOutside uses the alpha alone.
          line[x] = 0xFF000000u;
          any = true;
        }
      }
    }
    if (any) outside_[piece] = std::move(mask);
  }
}

std::array<QRect, 9> SkinNinePiece::Places(const QRect& target) const {
  int l, r, t, b;
  Split(target.width(), left_, right_, l, r);
  Split(target.height(), top_, bottom_, t, b);
  const int x0 = target.left(), x1 = x0 + l, x2 = x0 + target.width() - r;
  const int y0 = target.top(), y1 = y0 + t, y2 = y0 + target.height() - b;
  const int cw = x2 - x1, ch = y2 - y1;
  return {QRect(x0, y0, l, t),  QRect(x1, y0, cw, t),  QRect(x2, y0, r, t),
          QRect(x0, y1, l, ch), QRect(x1, y1, cw, ch), QRect(x2, y1, r, ch),
          QRect(x0, y2, l, b),  QRect(x1, y2, cw, b),  QRect(x2, y2, r, b)};
}

void SkinNinePiece::Draw(QPainter& painter, const QRect& target, bool stretch,
                         bool withCentre) const {
  DrawSet(painter, pieces_, target, stretch, withCentre);
}

void SkinNinePiece::ClearOutside(QPainter& painter, const QRect& target, bool stretch) const {
  painter.save();
  // This mode keeps the destination by one minus the source's alpha: opaque mask pixels erase,
  // transparent ones leave what is there.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
  DrawSet(painter, outside_, target, stretch, false);
  painter.restore();
}

void SkinNinePiece::DrawSet(QPainter& painter, const std::array<QImage, 9>& images,
                            const QRect& target, bool stretch, bool withCentre) const {
  if (IsNull() || target.isEmpty()) return;
  const std::array<QRect, 9> places = Places(target);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int piece = 0; piece < 9; ++piece) {
    const QImage& image = images[piece];
    const QRect& place = places[piece];
    if (image.isNull() || place.isEmpty() || (piece == kCentre && !withCentre)) continue;
    const bool corner =
        piece == kTopLeft || piece == kTopRight || piece == kBottomLeft || piece == kBottomRight;
    // A corner's place has the size of its image unless Split had to shrink the borders; then the
    // corner is scaled down with them.
    if (corner || stretch) {
      painter.drawImage(place, image);
    } else {
      // Tiles start at the piece's own corner. Without this they would be counted from the
      // painter's origin, and the pattern would shift with the target's position.
      painter.setBrushOrigin(place.topLeft());
      painter.fillRect(place, QBrush(image));
    }
  }
  painter.restore();
}
