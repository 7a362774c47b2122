/*
 * Paints skin sections from looks that the constructor derives once. Paint and PaintFill meet in
 * PaintLayer, which takes a cached pixmap when the size allows and otherwise paints tiles; Face
 * and Glow use the same cache through Cached, and Blend mixes two results of Face. Faces and fills
 * are built in a transparent layer of their own before they reach the caller's painter, because
 * clearing the outside and fading work on whatever the painter already holds. A section's position
 * in looks_ is part of the cache key, so that vector must not be reordered while pixmaps are
 * cached.
 */
#include "platform/skinpack/SkinPainter.h"

#include <QHashFunctions>
#include <QPainter>
#include <algorithm>

#include "platform/skin/qt/BuiltSkin.h"

namespace {

constexpr int kMaxStrip = 4096;
constexpr int kTile = 512;

// Sides are computed in 64 bits because right minus left can exceed an int. Position and size are
// limited separately, so a rectangle too far out is moved, not cropped: a left of -2000000 becomes
// -1048576 with the width kept.
QRect Clamped(const QRect& rect) {
  constexpr int64_t kMax = SkinPainter::kMaxSide;
  const int64_t width = int64_t{rect.right()} - rect.left() + 1;
  const int64_t height = int64_t{rect.bottom()} - rect.top() + 1;
  return QRect(static_cast<int>(std::clamp<int64_t>(rect.left(), -kMax, kMax)),
               static_cast<int>(std::clamp<int64_t>(rect.top(), -kMax, kMax)),
               static_cast<int>(std::clamp<int64_t>(width, 0, kMax)),
               static_cast<int>(std::clamp<int64_t>(height, 0, kMax)));
}

bool Cacheable(QSize size) {
  // 2048 x 1024 is exactly the limit and still passes; 2049 x 1024 does not.
  return !size.isEmpty() && int64_t{size.width()} * size.height() <= SkinPainter::kMaxFacePixels;
}

QImage Layer(QSize size) {
  QImage layer(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, and the faces rely on starting from transparent ones.
  layer.fill(Qt::transparent);
  return layer;
}

// Multiplies what the painter holds in rect by alpha / 255.
void Fade(QPainter& painter, const QRect& rect, int alpha) {
  painter.save();
  // This mode keeps the destination in proportion to the source's alpha, so the black is never
  // seen. It would also fade anything behind the face, hence the separate layer.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.fillRect(rect, QColor(0, 0, 0, alpha));
  painter.restore();
}

void PaintGradient(QPainter& painter, const QRect& rect, const SkinGradient& gradient) {
  const bool vertical = gradient.Vertical();
  const int extent = vertical ? rect.height() : rect.width();
  const int length = std::min(extent, kMaxStrip);
  const std::vector<uint32_t> colors = gradient.Sample(length);
  if (colors.empty()) return;
  // The strip runs from top to bottom or left to right; for up and left the samples are read from
  // the end, so with 4 samples pixel 0 takes sample 3.
  const bool reversed = gradient.Along() == SkinGradient::Direction::kUp ||
                        gradient.Along() == SkinGradient::Direction::kLeft;
  // One pixel thick: drawing it into rect stretches it across the other direction.
  QImage strip(vertical ? 1 : length, vertical ? length : 1, QImage::Format_RGB32);
  for (int i = 0; i < length; ++i) {
    const uint32_t c = colors[static_cast<size_t>(reversed ? length - 1 - i : i)];
    // The samples hold red in the lowest byte, the reverse of QRgb, so 0x0000FF is pure red.
    const QRgb rgb = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    reinterpret_cast<QRgb*>(strip.scanLine(vertical ? i : 0))[vertical ? 0 : i] = rgb;
  }
  // Smoothing is needed when more than 4096 pixels share the samples; at equal lengths each sample
  // fills its own row or column.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, length != extent);
  painter.drawImage(rect, strip);
}

// The fill: COLOR, the gradient and the pattern at their shares, then made transparent.
void PaintKeysFill(QPainter& painter, const QRect& rect, const SkinSectionLook::Keys& keys,
                   const QImage* pattern) {
  if (keys.transparency >= 100) return;
  painter.save();
  painter.fillRect(rect, keys.color);
  const int gradientShare = keys.gradientShare;
  // Without a pattern picture its share falls to the colour and the gradient keeps its own.
  const int patternShare = pattern != nullptr ? keys.patternShare : 0;
  // Laid one over the other: the gradient at g / (100 - p) over the colour, then the pattern
  // at p, leave g, p and the rest as the colour's share.
  if (gradientShare > 0 && patternShare < 100) {
    // With a gradient share of 30 and a pattern share of 40 the opacity is 30 / 60 = 0.5; the
    // pattern then covers 0.4 and leaves 0.5 * 0.6 = 0.3 for the gradient. The test above also
    // keeps the divisor above 0.
    painter.setOpacity(static_cast<double>(gradientShare) / (100 - patternShare));
    PaintGradient(painter, rect, keys.gradient);
  }
  if (patternShare > 0) {
    painter.setOpacity(patternShare / 100.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, *pattern);
  }
  painter.restore();
  // Comes after restore, or the pattern's opacity would apply to the fade as well. A transparency
  // of 25 gives an alpha of 75 * 255 / 100 = 191.
  if (keys.transparency > 0) Fade(painter, rect, (100 - keys.transparency) * 255 / 100);
}

// Paints a face into a painter whose pixels in rect are transparent.
void PaintFace(QPainter& painter, const QRect& rect, const SkinSectionLook& look, SkinState state) {
  PaintKeysFill(painter, rect, look.KeysFor(state), look.PatternFor(state));
  if (const SkinNinePiece* border = look.BorderFor(state)) {
    // Must come before Draw: pixels marked as outside may still be faintly visible, up to alpha
    // 127, and clearing afterwards would erase them from the border.
    border->ClearOutside(painter, rect, look.stretchSides);
    border->Draw(painter, rect, look.stretchSides, look.centreDrawn);
  }
  // Fades fill and border together, to about half (128 / 255).
  if (SkinDrawnFaded(state, look.borderStates)) Fade(painter, rect, 128);
}

// The part of rect that the painter can change, in its own coordinates.
QRect VisiblePart(const QPainter& painter, const QRect& rect) {
  const QPaintDevice* device = painter.device();
  if (device == nullptr) return {};
  bool invertible = false;
  const QTransform inverse = painter.deviceTransform().inverted(&invertible);
  // A transform that cannot be inverted, such as a scale of 0, shows nothing; the empty rectangle
  // keeps the tile loops from running.
  if (!invertible) return {};
  QRect visible = inverse.mapRect(QRect(0, 0, device->width(), device->height()));
  // The clip is rounded outwards, so pixels it covers in part are still painted.
  if (painter.hasClipping()) visible &= painter.clipBoundingRect().toAlignedRect();
  return visible & rect;
}

}  // namespace

size_t qHash(const SkinPainter::CacheKey& key, size_t seed) {
  return qHashMulti(seed, key.section, key.kind, key.width, key.height);
}

SkinPainter::SkinPainter(const BuiltSkin& skin) : cache_(kCacheBytes) {
  size_t budget = kCutBudget;
  for (const std::string& section : skin.Settings().Sections()) {
    // Must run before push_back, while the size is still the index of the look about to be added.
    // If a name came twice, emplace would keep the first index, so lookups would find the first
    // look.
    index_.emplace(section, static_cast<int>(looks_.size()));
    looks_.push_back(SkinSectionLook::Derive(skin, section, budget));
  }
  counts_.sectionsDerived = looks_.size();
}

std::vector<std::string> SkinPainter::Sections() const {
  std::vector<std::string> names;
  for (const SkinSectionLook& look : looks_) names.push_back(look.name);
  return names;
}

int SkinPainter::IndexOf(std::string_view section) const {
  auto it = index_.find(section);
  return it == index_.end() ? -1 : it->second;
}

const SkinSectionLook* SkinPainter::Look(std::string_view section) const {
  const int index = IndexOf(section);
  // The pointer stays valid as long as the painter, since looks_ does not change after
  // construction.
  return index < 0 ? nullptr : &looks_[static_cast<size_t>(index)];
}

QPixmap SkinPainter::Cached(const CacheKey& key, QSize size,
                            const std::function<void(QPainter&)>& paint) {
  if (QPixmap* hit = cache_.object(key)) {
    ++counts_.cacheHits;
    return *hit;
  }
  ++counts_.facesMade;
  QImage layer = Layer(size);
  {
    // The inner block ends the painter before the layer is moved into the pixmap.
    QPainter painter(&layer);
    paint(painter);
  }
  QPixmap pixmap = QPixmap::fromImage(std::move(layer));
  const int64_t bytes = int64_t{size.width()} * size.height() * 4;
  // The cache owns the new pixmap and may delete it at any insertion, so callers get their own
  // copy, which shares the pixels. The cost is 4 bytes a pixel: the largest cacheable face takes 8
  // MiB of the 32.
  cache_.insert(key, new QPixmap(pixmap), bytes);
  return pixmap;
}

QPixmap SkinPainter::Face(std::string_view section, SkinState state, QSize size) {
  const int index = IndexOf(section);
  if (index < 0 || !Cacheable(size)) return {};
  const SkinSectionLook& look = looks_[static_cast<size_t>(index)];
  return Cached({index, static_cast<int>(state), size.width(), size.height()}, size,
                [&](QPainter& painter) { PaintFace(painter, QRect(QPoint(), size), look, state); });
}

void SkinPainter::Paint(QPainter& painter, const QRect& rect, std::string_view section,
                        SkinState state) {
  PaintLayer(painter, rect, section, state, false);
}

void SkinPainter::PaintFill(QPainter& painter, const QRect& rect, std::string_view section,
                            SkinState state) {
  PaintLayer(painter, rect, section, state, true);
}

void SkinPainter::PaintLayer(QPainter& painter, const QRect& rect, std::string_view section,
                             SkinState state, bool fillOnly) {
  const int index = IndexOf(section);
  const QRect target = Clamped(rect);
  if (index < 0 || target.isEmpty()) return;
  const SkinSectionLook& look = looks_[static_cast<size_t>(index)];
  auto paint = [&](QPainter& into, const QRect& at) {
    if (fillOnly) {
      PaintKeysFill(into, at, look.KeysFor(state), look.PatternFor(state));
    } else {
      PaintFace(into, at, look, state);
    }
  };
  if (Cacheable(target.size())) {
    if (!fillOnly) {
      // Goes through Face so that Paint and direct callers of Face share cache entries.
      painter.drawPixmap(target.topLeft(), Face(section, state, target.size()));
      return;
    }
    // Keeps a fill apart from the face of the same section, state and size. State values must stay
    // below 8, or fills would run into the glow kinds from 16 up.
    const int kind = kFillKind + static_cast<int>(state);
    const QSize size = target.size();
    painter.drawPixmap(target.topLeft(),
                       Cached({index, kind, size.width(), size.height()}, size,
                              [&](QPainter& into) { paint(into, QRect(QPoint(), size)); }));
    return;
  }
  // Too large to keep: paint the part that shows, a tile at a time.
  const QRect visible = VisiblePart(painter, target);
  for (int y = visible.top(); y <= visible.bottom(); y += kTile) {
    for (int x = visible.left(); x <= visible.right(); x += kTile) {
      // Cuts the last tiles to the visible part: a width of 1300 is painted as 512, 512 and 276.
      const QRect tile = QRect(x, y, kTile, kTile) & visible;
      QImage layer = Layer(tile.size());
      {
        QPainter tilePainter(&layer);
        // Every tile paints the whole target, shifted so that its own part falls on the layer.
        // Gradient, pattern and borders therefore join across tiles; painting into the tile's
        // rectangle would give each one its own borders.
        tilePainter.translate(-tile.topLeft());
        paint(tilePainter, target);
      }
      painter.drawImage(tile.topLeft(), layer);
    }
  }
}

QPixmap SkinPainter::Blend(std::string_view section, SkinState from, SkinState to, int step,
                           int steps, QSize size) {
  // Testing steps first also keeps the division below from meeting 0.
  if (steps <= 0 || step >= steps) return Face(section, to, size);
  if (step <= 0) return Face(section, from, size);
  const QPixmap start = Face(section, from, size);
  const QPixmap end = Face(section, to, size);
  if (start.isNull() || end.isNull()) return end;
  // Mixed channel by channel, two at a time: a painter's opacity would compose, not mix.
  const QImage a = start.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage b = end.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage mixed(size, QImage::Format_ARGB32_Premultiplied);
  // Weights out of 256: step 1 of 4 gives t = 64 and s = 192, so a channel going from 0 to 200
  // becomes 200 * 64 / 256 = 50. As the weights add up to 256, a channel equal in both faces is
  // unchanged.
  const uint32_t t = static_cast<uint32_t>(step) * 256 / static_cast<uint32_t>(steps);
  const uint32_t s = 256 - t;
  for (int y = 0; y < size.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* to = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(mixed.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      // Red and blue lie 16 bits apart and a weighted sum is at most 255 * 256 = 65280, so blue
      // cannot carry into red. The last mask drops the fraction bits that red shifts down.
      const uint32_t redBlue =
          (((from[x] & 0xFF00FF) * s + (to[x] & 0xFF00FF) * t) >> 8) & 0xFF00FF;
      // Alpha and green are moved down first, or alpha's product would not fit in 32 bits.
      const uint32_t alphaGreen =
          ((((from[x] >> 8) & 0xFF00FF) * s + ((to[x] >> 8) & 0xFF00FF) * t) >> 8) & 0xFF00FF;
      out[x] = redBlue | (alphaGreen << 8);
    }
  }
  return QPixmap::fromImage(std::move(mixed));
}

std::optional<QColor> SkinPainter::FillColor(std::string_view section, SkinState state) const {
  const SkinSectionLook* look = Look(section);
  if (look == nullptr) return {};
  return look->KeysFor(state).color;
}

std::optional<QColor> SkinPainter::TextColor(std::string_view section, SkinState state) const {
  const SkinSectionLook* look = Look(section);
  if (look == nullptr) return {};
  const SkinSectionLook::Keys& keys = look->KeysFor(state);
  // A missing colour is passed on as missing, also when disabled, so the mix below has a text
  // colour to work with.
  if (!keys.fontColor || state != SkinState::kDisabled) return keys.fontColor;
  const QColor& text = *keys.fontColor;
  const QColor& fill = keys.color;
  return QColor((text.red() + fill.red()) / 2, (text.green() + fill.green()) / 2,
                (text.blue() + fill.blue()) / 2);
}

QImage SkinPainter::Glyph(std::string_view section, std::string_view key, SkinState state) const {
  const SkinSectionLook* look = Look(section);
  const SkinSectionLook::Glyph* glyph = look ? look->FindGlyph(key) : nullptr;
  const QImage* picture = glyph ? glyph->pictures.For(state) : nullptr;
  // The picture comes at full strength, even for a disabled state that PaintGlyph would fade.
  return picture ? *picture : QImage();
}

void SkinPainter::PaintGlyph(QPainter& painter, const QRect& place, std::string_view section,
                             std::string_view key, SkinState state) const {
  const SkinSectionLook* look = Look(section);
  const SkinSectionLook::Glyph* glyph = look ? look->FindGlyph(key) : nullptr;
  const QImage* picture = glyph ? glyph->pictures.For(state) : nullptr;
  if (picture == nullptr) return;
  // The halves round towards 0: a picture 13 wide in a place of 20 starts 3 pixels in, and in a
  // place of 10 it starts 1 pixel before the left edge, as nothing here clips it.
  const QRect at(place.left() + (place.width() - picture->width()) / 2,
                 place.top() + (place.height() - picture->height()) / 2, picture->width(),
                 picture->height());
  painter.save();
  if (SkinDrawnFaded(state, glyph->pictures.states)) painter.setOpacity(0.5);
  painter.drawImage(at.topLeft(), *picture);
  painter.restore();
}

SkinPainter::GlowImage SkinPainter::Glow(std::string_view section, std::string_view prefix,
                                         QSize controlSize) {
  const int index = IndexOf(section);
  if (index < 0 || controlSize.isEmpty()) return {};
  const SkinSectionLook& look = looks_[static_cast<size_t>(index)];
  const SkinSectionLook::Glow* glow = look.FindGlow(prefix);
  if (glow == nullptr) return {};
  // The control's size is limited before the margins are added. A control of 100 x 30 with a
  // margin of 10 gives 120 x 50.
  const QSize size =
      controlSize.boundedTo(QSize(kMaxSide, kMaxSide)) + QSize(2 * glow->margin, 2 * glow->margin);
  if (!Cacheable(size)) return {};
  // The subtraction gives the glow's index, which requires FindGlow to return an element of this
  // look's glows. The index keeps several glows of one section apart in the cache.
  const int kind = kGlowKind + static_cast<int>(glow - look.glows.data());
  QPixmap image = Cached({index, kind, size.width(), size.height()}, size, [&](QPainter& painter) {
    glow->picture.Draw(painter, QRect(QPoint(), size), true, true);
  });
  return {image, glow->margin};
}
