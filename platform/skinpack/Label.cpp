/*
 * Shows a caption that measures itself and takes its text colour from the skin behind it. Changes
 * of caption, font, scale or AutoSize, and the end of loading, all lead to AdjustBounds.
 * SkinChanged looks up the colour and passes it through skinColor_ to FontChanged, which writes it
 * to the palette.
 */
#include "platform/skinpack/Label.h"

#include <QFontMetrics>
#include <QLabel>

#include "platform/forms/PropertyTable.h"
#include "platform/forms/QtText.h"
#include "platform/skin/qt/BuiltSkin.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/SkinStyle.h"

namespace {

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TsLabel";
  info.parent = &TControl::StaticClassInfo();
  info.create = [](TComponent* owner) -> TComponent* { return new TsLabel(owner); };
  info.properties = {
      StringProperty("Caption", &TsLabel::SetCaption),
      BooleanProperty("AutoSize", &TsLabel::SetAutoSize),
      BooleanProperty("Transparent", &TsLabel::SetTransparent),
  };
  return info;
}

QLabel* NewLabelWidget() {
  auto* label = new QLabel;
  // By default QLabel guesses the format, and a caption that looks like markup would be rendered
  // as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFocusPolicy(Qt::NoFocus);
  label->setAutoFillBackground(false);
  return label;
}

// The skin's text colour for a label on parent; none leaves the label's own.
std::optional<QColor> SkinTextColor(const QWidget* parent, const SkinPainter& painter) {
  // Here continue looks one window further back and break settles for the global colour. With a
  // parent of transparency 80 and a grandparent of 20 that has its own font, the grandparent's
  // colour is returned; at exactly 50 the parent itself would decide.
  for (const QWidget* behind = parent; behind != nullptr; behind = behind->parentWidget()) {
    const std::string section = SkinSectionOf(behind);
    if (section.empty()) continue;
    const SkinSectionLook* look = painter.Look(section);
    if (look == nullptr) break;
    if (look->plain.transparency > 50) continue;
    if (look->givesOwnFont) return look->plain.fontColor;
    break;
  }
  // Also reached when the walk runs out of parents.
  return painter.TextColor(BuiltSkin::kGlobalSection, SkinState::kNormal);
}

}  // namespace

const TClassInfo& TsLabel::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo();
  return info;
}

const TClassInfo& TsLabel::ClassInfo() const { return StaticClassInfo(); }

TsLabel::TsLabel(TComponent* owner) : TControl(owner, NewLabelWidget(), clBtnFace) {
  SetBounds(0, 0, 65, 17);
}

QLabel* TsLabel::LabelWidget() const { return static_cast<QLabel*>(Widget()); }

void TsLabel::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  if (LabelWidget() != nullptr) LabelWidget()->setText(ToQString(caption_));
  AdjustBounds();
}

void TsLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustBounds();
}

void TsLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  ColorChanged();
}

void TsLabel::ChangeScale(int m, int d) {
  TControl::ChangeScale(m, d);
  // The size is measured from the text again instead of being left as the scaling made it.
  AdjustBounds();
}

void TsLabel::Loaded() {
  TControl::Loaded();
  // With AutoSize on, the measured size replaces whatever size was loaded.
  AdjustBounds();
}

void TsLabel::SkinChanged(SkinDrawing* drawing) {
  // Cleared first, so that a skin that goes away takes its colour with it.
  skinColor_.reset();
  if (drawing != nullptr && Widget() != nullptr) {
    skinColor_ = SkinTextColor(Widget()->parentWidget(), drawing->Painter());
  }
  FontChanged();
}

void TsLabel::FontChanged() {
  TControl::FontChanged();
  // The skin's colour is applied after the base class and on each font change, so a new font does
  // not bring the label's own colour back.
  if (skinColor_ && Widget() != nullptr) {
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::WindowText, *skinColor_);
    Widget()->setPalette(palette);
  }
  AdjustBounds();
}

void TsLabel::ColorChanged() {
  TControl::ColorChanged();
  if (Widget() != nullptr) Widget()->setAutoFillBackground(!transparent_);
}

void TsLabel::AdjustBounds() {
  if (!autoSize_) return;
  // Measured as a single line: a line break in the caption adds no height.
  const QSize size = QFontMetrics(Font().ToQFont()).size(Qt::TextSingleLine, ToQString(caption_));
  SetBounds(Left(), Top(), size.width(), size.height());
}
