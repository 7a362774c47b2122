// SkinNinePiece: one picture of a border mask or a glow, cut into nine pieces by its border
// widths, drawn into a rectangle of any size: the corners at their own size, the sides and the
// centre stretched or tiled to fit. Borders wider than the picture are narrowed to it; a
// target smaller than its borders shrinks them in proportion. It also keeps, for each border
// piece, the mask of the pixels that lie outside the control's shape (SkinPicture.h), so that
// a fill laid under the borders can be cleared there.
//
// The pieces are copies: the picture may go once the cut is made.
#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>

class QPainter;

class SkinNinePiece {
 public:
  enum Piece : uint8_t {
    kTopLeft,
    kTop,
    kTopRight,
    kLeft,
    kCentre,
    kRight,
    kBottomLeft,
    kBottom,
    kBottomRight
  };

  SkinNinePiece() = default;
  // picture: QImage::Format_ARGB32_Premultiplied. Negative borders read as 0.
  SkinNinePiece(const QImage& picture, int left, int top, int right, int bottom);

  bool IsNull() const { return size_.isEmpty(); }
  QSize Size() const { return size_; }
  // A piece as cut; null where the borders leave it no pixels.
  const QImage& PieceImage(Piece piece) const { return pieces_[piece]; }
  // Opaque where the piece's pixels lie outside the control; null when none do (always for
  // the centre).
  const QImage& Outside(Piece piece) const { return outside_[piece]; }
  // Where each piece lands in target.
  std::array<QRect, 9> Places(const QRect& target) const;

  // Draws the pieces into target (source over); the centre only when withCentre.
  void Draw(QPainter& painter, const QRect& target, bool stretch, bool withCentre) const;
  // Clears what painter holds outside the control's shape, as Draw would lay the pieces.
  void ClearOutside(QPainter& painter, const QRect& target, bool stretch) const;

 private:
  void DrawSet(QPainter& painter, const std::array<QImage, 9>& images, const QRect& target,
               bool stretch, bool withCentre) const;

  std::array<QImage, 9> pieces_;
  std::array<QImage, 9> outside_;
  QSize size_;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};
