/*
 * Draws a skinned window's title bar and turns the mouse on it into calls of the owner's
 * callbacks. The constructor fixes the list of buttons and resizing only moves their rectangles,
 * so the pointers to the hot and the pressed button stay valid for the bar's life. Mouse events
 * set those two pointers, ButtonState derives each button's look from them, and painting reads
 * that look. Every change of the hot button goes through SetHot, which also brings the glow up to
 * date.
 */
#include "platform/skinpack/SkinTitleBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/forms/CompositorWatch.h"
#include "platform/skin/qt/BuiltSkin.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/SkinManager.h"

namespace {

constexpr const char* kTitleSection = "FORMTITLE";
constexpr int kCaptionGap = 4;
constexpr int kLeaveCheckMs = 50;

// Right to left, as the original platform lays its title buttons out.
constexpr SkinTitleBar::Button kOrder[] = {
    SkinTitleBar::Button::kClose, SkinTitleBar::Button::kMaximize, SkinTitleBar::Button::kMinimize};

}  // namespace

SkinTitleBar::SkinTitleBar(QWidget& window, const SkinFrameMetrics& metrics,
                           std::vector<Button> buttons, Callbacks callbacks)
    : QWidget(&window), window_(window), metrics_(metrics), callbacks_(std::move(callbacks)) {
  // Walking kOrder instead of the given list sorts the buttons and drops repeats: close, minimize,
  // maximize becomes close, maximize, minimize. No part is added later, since hot_ and pressed_
  // point into this vector.
  for (Button button : kOrder) {
    if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) {
      parts_.push_back({button, {}, true});
    }
  }
  // Without tracking, Qt sends moves only while a button is held, and no title button would turn
  // hot under a free pointer.
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, window.width(), metrics_.titleHeight);
  // Qt holds back the resize event of a hidden widget until it is shown, but WidthFor and
  // CaptionRect need the button rectangles before that.
  Layout();
  leaveWatch_.setInterval(kLeaveCheckMs);
  QObject::connect(&leaveWatch_, &QTimer::timeout, this, [this] { WatchLeave(); });
  QObject::connect(&Compositor(), &CompositorWatch::RunningChanged, this,
                   [this](bool) { UpdateGlow(); });
}

const char* SkinTitleBar::GlyphKey(Button button) {
  switch (button) {
    case Button::kClose:
      return "BICONCLOSE";
    case Button::kMaximize:
      return "BICONMAX";
    case Button::kMinimize:
      return "BICONMIN";
  }
  return "BICONCLOSE";
}

// Places the buttons from the right edge inwards; right is the first column past the next button.
// With right at 200, a 16 pixel wide button covers columns 184 to 199, and a buttonSpace of 2 puts
// the next one's right at 182.
void SkinTitleBar::Layout() {
  SkinDrawing* drawing = SkinDrawing::Current();
  int right = width() - metrics_.border.right() - metrics_.buttonsRight;
  for (Part& part : parts_) {
    QSize size(16, 14);
    if (drawing != nullptr) {
      const QImage glyph = drawing->Painter().Glyph(BuiltSkin::kGlobalSection,
                                                    GlyphKey(part.button), SkinState::kNormal);
      if (!glyph.isNull()) size = glyph.size().boundedTo(QSize(64, metrics_.titleHeight));
    }
    const int top = metrics_.buttonsAtTop ? 0 : (metrics_.titleHeight - size.height()) / 2;
    part.rect = QRect(QPoint(right - size.width(), top), size);
    right = part.rect.left() - metrics_.buttonSpace;
  }
}

void SkinTitleBar::SetButtonEnabled(Button button, bool enabled) {
  if (Part* part = Find(button); part != nullptr && part->enabled != enabled) {
    part->enabled = enabled;
    update(part->rect);
  }
}

SkinTitleBar::Part* SkinTitleBar::Find(Button button) {
  for (Part& part : parts_) {
    if (part.button == button) return &part;
  }
  return nullptr;
}

const SkinTitleBar::Part* SkinTitleBar::Find(Button button) const {
  return const_cast<SkinTitleBar*>(this)->Find(button);
}

QRect SkinTitleBar::ButtonRect(Button button) const {
  const Part* part = Find(button);
  return part != nullptr ? part->rect : QRect();
}

// Pressed shows only while the pointer is over the held button; dragged off it, the button looks
// hot. A button the window lacks counts as disabled.
SkinState SkinTitleBar::ButtonState(Button button) const {
  const Part* part = Find(button);
  if (part == nullptr || !part->enabled) return SkinState::kDisabled;
  if (pressed_ == part) return hot_ == part ? SkinState::kPressed : SkinState::kHot;
  if (pressed_ == nullptr && hot_ == part) return SkinState::kHot;
  return SkinState::kNormal;
}

QRect SkinTitleBar::IconRect() const {
  constexpr int size = SkinFrameMetrics::kIconSize;
  if (window_.windowIcon().isNull()) return {};
  return {metrics_.border.left() + metrics_.iconLeft, (metrics_.titleHeight - size) / 2, size,
          size};
}

// The corners of a QRect are inclusive, hence the ones added and taken away: with the leftmost
// button at column 150 the caption ends at column 145, leaving 146 to 149 as the gap. Where there
// is no room the width comes out zero or negative, which paintEvent checks for.
QRect SkinTitleBar::CaptionRect() const {
  const QRect icon = IconRect();
  const int left =
      icon.isEmpty() ? metrics_.border.left() + metrics_.iconLeft : icon.right() + 1 + kCaptionGap;
  int right = width() - metrics_.border.right();
  for (const Part& part : parts_) right = std::min(right, part.rect.left());
  return QRect(QPoint(left, 0), QPoint(right - 1 - kCaptionGap, height() - 1));
}

int SkinTitleBar::WidthFor(const QString& caption) const {
  const int text = QFontMetrics(QApplication::font()).horizontalAdvance(caption);
  const QRect now = CaptionRect();
  // Everything but the caption keeps its width: a bar of 300 with 200 for the caption and a text
  // of 260 needs 360. A negative caption width still gives the right sum.
  return width() - now.width() + text;
}

QPoint SkinTitleBar::MenuPosition() const {
  return mapToGlobal(QPoint(metrics_.border.left() + metrics_.iconLeft, height()));
}

const SkinTitleBar::Part* SkinTitleBar::PartAt(const QPoint& pos) const {
  for (const Part& part : parts_) {
    if (part.rect.contains(pos)) return &part;
  }
  return nullptr;
}

void SkinTitleBar::SetHot(const Part* part) {
  if (hot_ == part) return;
  if (hot_ != nullptr) update(hot_->rect);
  hot_ = part;
  if (hot_ != nullptr) update(hot_->rect);
  if (hot_ == nullptr) leaveWatch_.stop();
  UpdateGlow();
}

// Runs on the timer after leaveEvent has kept a button hot; it ends the hot state once the pointer
// is off the button or the bar is no longer visible.
void SkinTitleBar::WatchLeave() {
  const QPoint pointer = mapFromGlobal(QCursor::pos());
  if (hot_ != nullptr && hot_->rect.contains(pointer) && isVisible()) return;
  leaveWatch_.stop();
  SetHot(nullptr);
}

const QWidget* SkinTitleBar::ShownGlow() const {
  return glow_ != nullptr && glow_->isVisible() ? glow_ : nullptr;
}

void SkinTitleBar::UpdateGlow() {
  SkinDrawing* drawing = SkinDrawing::Current();
  const TsSkinManager* manager = TsSkinManager::DefaultManager();
  const bool wanted = drawing != nullptr && manager != nullptr && manager->AllowGlowing() &&
                      hot_ != nullptr && hot_->enabled && window_.isVisible() &&
                      !window_.isMinimized() && Compositor().Running();
  SkinPainter::GlowImage glow;
  if (wanted) {
    glow = drawing->Painter().Glow(BuiltSkin::kGlobalSection, GlyphKey(hot_->button),
                                   hot_->rect.size());
  }
  // Also reached when no glow is wanted, as the image is then still null. Past this point drawing
  // and hot_ are therefore known not to be null.
  if (glow.image.isNull()) {
    if (glow_ != nullptr) glow_->hide();
    return;
  }
  const QImage face =
      drawing->Painter().Glyph(BuiltSkin::kGlobalSection, GlyphKey(hot_->button), SkinState::kHot);
  if (glow_ == nullptr) glow_ = new SkinGlowWindow(this);
  glow_->ShowAround(*this, hot_->rect, glow.margin,
                    SkinGlowWindow::Around(glow.image, glow.margin, QPixmap::fromImage(face)));
}

void SkinTitleBar::paintEvent(QPaintEvent*) {
  SkinDrawing* drawing = SkinDrawing::Current();
  if (drawing == nullptr) return;
  SkinPainter& skin = drawing->Painter();
  QPainter painter(this);
  const SkinState state = window_.isActiveWindow() ? SkinState::kHot : SkinState::kNormal;
  skin.Paint(painter, rect(), kTitleSection, state);

  const QRect icon = IconRect();
  if (!icon.isEmpty()) window_.windowIcon().paint(&painter, icon);

  const QRect caption = CaptionRect();
  if (caption.width() > 0) {
    std::optional<QColor> color = skin.TextColor(kTitleSection, state);
    if (!color) color = skin.TextColor(BuiltSkin::kGlobalSection, SkinState::kNormal);
    painter.setPen(color.value_or(palette().color(QPalette::WindowText)));
    painter.setFont(QApplication::font());
    const QString text =
        painter.fontMetrics().elidedText(window_.windowTitle(), Qt::ElideRight, caption.width());
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  }

  for (const Part& part : parts_) {
    skin.PaintGlyph(painter, part.rect, BuiltSkin::kGlobalSection, GlyphKey(part.button),
                    ButtonState(part.button));
  }
}

void SkinTitleBar::resizeEvent(QResizeEvent*) { Layout(); }

void SkinTitleBar::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  if (const Part* part = PartAt(pos)) {
    if (part->enabled) {
      pressed_ = part;
      SetHot(part);
      // SetHot does nothing when the button was hot already, so the pressed look needs its own
      // repaint.
      update(part->rect);
    }
    return;
  }
  if (!IconRect().isEmpty() && IconRect().contains(pos)) {
    if (callbacks_.menu) callbacks_.menu(MenuPosition());
    return;
  }
  if (callbacks_.drag) callbacks_.drag(event->globalPosition().toPoint());
}

void SkinTitleBar::mouseMoveEvent(QMouseEvent* event) {
  const Part* part = PartAt(event->position().toPoint());
  SetHot(part != nullptr && part->enabled ? part : nullptr);
  if (pressed_ != nullptr) update(pressed_->rect);
}

void SkinTitleBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pressed_ == nullptr) return;
  const Part* pressed = pressed_;
  // Cleared before the callback runs, so that a repaint from within it does not show the button
  // pressed. A release off the button ends the press without a click.
  pressed_ = nullptr;
  update(pressed->rect);
  if (PartAt(event->position().toPoint()) == pressed && callbacks_.clicked) {
    callbacks_.clicked(pressed->button);
  }
}

void SkinTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  // The window cannot be maximized from its title bar; a double click on a button is a click.
  if (event->button() == Qt::LeftButton && PartAt(event->position().toPoint()) != nullptr) {
    // Qt sends this event in place of the second press of a quick pair; handled as a press, it
    // lets the release after it click again.
    mousePressEvent(event);
    return;
  }
  event->accept();
}

void SkinTitleBar::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (PartAt(event->pos()) != nullptr) return;
  if (callbacks_.menu) callbacks_.menu(event->globalPos());
}

void SkinTitleBar::leaveEvent(QEvent*) {
  // While a button is held Qt keeps sending moves to the bar, even from outside it, and
  // mouseMoveEvent decides what is hot.
  if (pressed_ != nullptr) return;
  // A glow mapped under the pointer sends a Leave though the pointer stays on the button.
  if (hot_ != nullptr && hot_->rect.contains(mapFromGlobal(QCursor::pos()))) {
    leaveWatch_.start();
    return;
  }
  SetHot(nullptr);
}
