/*
 * Paints a whole skin into one image in two passes. The first lists a row for each section and
 * each of its glyphs and works out where the rows start; the second paints every state and size of
 * each row, then a fading step and the glow at the right. The row list and the list of tops run in
 * parallel, so an index means the same row in both.
 */
#include "platform/skinpack/SkinSheet.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/skinpack/SkinPainter.h"

namespace {

// Bounds the height: 256 rows of at most 44 + 6 pixels, plus the first gap, make 12806.
constexpr int kMaxRows = 256;
constexpr int kGap = 6;
constexpr int kNames = 140;
constexpr std::array<QSize, 3> kSizes = {QSize(75, 25), QSize(24, 24), QSize(150, 44)};
constexpr std::array<SkinState, kSkinStateCount> kStates = {
    SkinState::kNormal, SkinState::kHot, SkinState::kPressed, SkinState::kFocused,
    SkinState::kDisabled};

// One state's block holds each size followed by a gap: 81 + 30 + 156 = 267 pixels.
int StateWidth() {
  int width = 0;
  for (QSize size : kSizes) width += size.width() + kGap;
  return width;
}

}  // namespace

QImage PaintSkinSheet(SkinPainter& painter, bool withNames) {
  struct Row {
    std::string section;
    std::string key;  // a glyph key, or empty for the section's faces
    int height;
  };
  std::vector<Row> rows;
  const int faceHeight = std::max_element(kSizes.begin(), kSizes.end(), [](QSize a, QSize b) {
                           return a.height() < b.height();
                         })->height();
  for (const std::string& section : painter.Sections()) {
    rows.push_back({section, "", faceHeight});
    const SkinSectionLook* look = painter.Look(section);
    for (const SkinSectionLook::Glyph& glyph : look->glyphs) {
      int height = 0;
      for (const QImage& image : glyph.pictures.images) height = std::max(height, image.height());
      // Tall enough for its name when names are written.
      rows.push_back({section, glyph.key, std::clamp(height, withNames ? 14 : 1, faceHeight)});
    }
  }
  const int left = withNames ? kNames : kGap;
  // Five states of 267 pixels and 200 for the fade and glow: 1675 wide with names, 1541 without.
  const int width = left + kSkinStateCount * StateWidth() + 2 * 100;
  std::vector<int> tops;
  int height = kGap;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Later rows reuse the last top, so tops keeps one entry per row while the height stops
    // growing. The list can't be empty here, since 256 rows came before.
    if (i >= kMaxRows) {
      tops.push_back(tops.back());
      continue;
    }
    tops.push_back(height);
    height += rows[i].height + kGap;
  }
  QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it needs a fill even when the skin gives no window
  // colour.
  sheet.fill(painter.FillColor("GLOBALINFO", SkinState::kNormal).value_or(QColor(220, 220, 220)));
  QPainter canvas(&sheet);
  canvas.setPen(Qt::black);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const int top = tops[i];
    if (withNames) {
      const std::string name = row.key.empty() ? row.section : "  " + row.key;
      canvas.drawText(QRect(kGap, top, kNames - kGap, row.height), Qt::AlignVCenter,
                      QString::fromLatin1(name.c_str()));
    }
    int x = left;
    for (SkinState state : kStates) {
      for (QSize size : kSizes) {
        const QRect place(QPoint(x, top), size);
        if (row.key.empty()) {
          painter.Paint(canvas, place, row.section, state);
        } else {
          // The glyph's place takes the size's width but the row's own height, which may be less
          // than the size's.
          painter.PaintGlyph(canvas, QRect(place.topLeft(), QSize(size.width(), row.height)),
                             row.section, row.key, state);
        }
        x += size.width() + kGap;
      }
    }
    // A fading step halfway from normal to hot, and the glows of the row.
    const QSize control = kSizes.front();
    if (row.key.empty()) {
      canvas.drawPixmap(
          x, top, painter.Blend(row.section, SkinState::kNormal, SkinState::kHot, 1, 2, control));
    }
    // Fetched for its size, since a glyph's glow is laid around the glyph and a section's around
    // the control.
    const QImage glyph =
        row.key.empty() ? QImage() : painter.Glyph(row.section, row.key, SkinState::kHot);
    const SkinPainter::GlowImage glow =
        painter.Glow(row.section, row.key, row.key.empty() ? control : glyph.size());
    if (!glow.image.isNull()) {
      // x is now past the last state. The glow starts 81 pixels further on and gets the remaining
      // 119 of the 200, ending at the sheet's edge, so a large one can't spill into other rows.
      const QRect clip(x + control.width() + kGap, top, 200 - control.width() - kGap, row.height);
      canvas.save();
      canvas.setClipRect(clip);
      canvas.drawPixmap(clip.topLeft(), glow.image);
      canvas.restore();
    }
  }
  return sheet;
}
