/*
 * Shows a glow picture in a separate window placed around a control. Around prepares the picture
 * by cutting the control's face out of it, ShowAround places and shows it, and paintEvent copies
 * it to the window.
 */
#include "platform/skinpack/SkinGlowWindow.h"

#include <QPainter>

#include "platform/forms/WindowManager.h"

SkinGlowWindow::SkinGlowWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                         Qt::WindowTransparentForInput) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
}

void SkinGlowWindow::ShowAround(QWidget& control, const QRect& place, int margin,
                                const QPixmap& image) {
  if (!isVisible()) SyncPosition(*control.window());
  // With margin 8, a place starting at (100, 50) puts the window at the control's point (92, 42).
  const QPoint at = control.mapToGlobal(place.topLeft() - QPoint(margin, margin));
  // Copies of one pixmap share a cache key, so an unchanged image causes no repaint.
  const bool changed = image.cacheKey() != image_.cacheKey();
  image_ = image;
  if (size() != image.size()) resize(image.size());
  if (pos() != at) move(at);
  if (changed) update();
  if (!isVisible()) {
    show();
    // A click on the control under its glow reaches the control.
    MakeTransparentForInput(*this);
  }
}

QPixmap SkinGlowWindow::Around(const QPixmap& glow, int margin, const QPixmap& face) {
  if (glow.isNull()) return {};
  QPixmap cut = glow.copy();
  QPainter painter(&cut);
  // DestinationOut keeps the glow in proportion to the face's transparency: none under an opaque
  // pixel, all under a clear one.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
  painter.drawPixmap(margin, margin, face);
  return cut;
}

void SkinGlowWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Source replaces the window's pixels, alpha included, instead of blending over them.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawPixmap(0, 0, image_);
}
