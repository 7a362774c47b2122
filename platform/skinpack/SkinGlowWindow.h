// SkinGlowWindow: a glow laid around a control (a skinned button; a title button): a
// top-level window of its own, above the control's window, that takes no input and no focus,
// is never activated and has a translucent background. Its pixels blend with what lies behind
// only where a compositing manager runs (without one they would show black on X11), so callers
// show it only while Compositor().Running(). Owned by the control's widget; hidden until shown.
#pragma once

#include <QPixmap>
#include <QWidget>

class SkinGlowWindow : public QWidget {
 public:
  explicit SkinGlowWindow(QWidget* owner);

  // Shows image around place, a rectangle of control's, grown by margin on every side. Where
  // the control's window lies is asked of the window system when the glow first shows, as
  // Qt's record of it can be wrong (WindowManager.h, SyncPosition).
  void ShowAround(QWidget& control, const QRect& place, int margin, const QPixmap& image);
  const QPixmap& Image() const { return image_; }

  // The glow around a control grown by margin on every side, with the control's face cut
  // out: where the face is opaque the glow is cleared, so the control itself stays untinted
  // and the glow shows around it and through its transparent corners.
  static QPixmap Around(const QPixmap& glow, int margin, const QPixmap& face);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap image_;
};
