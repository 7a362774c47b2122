#include "platform/skinpack/Label.h"

#include <QFontMetrics>
#include <QLabel>

#include "platform/forms/PropertyTable.h"
#include "platform/forms/QtText.h"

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
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFocusPolicy(Qt::NoFocus);
  label->setAutoFillBackground(false);
  return label;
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
  AdjustBounds();
}

void TsLabel::Loaded() {
  TControl::Loaded();
  AdjustBounds();
}

void TsLabel::FontChanged() {
  TControl::FontChanged();
  AdjustBounds();
}

void TsLabel::ColorChanged() {
  TControl::ColorChanged();
  if (Widget() != nullptr) Widget()->setAutoFillBackground(!transparent_);
}

void TsLabel::AdjustBounds() {
  if (!autoSize_) return;
  const QSize size = QFontMetrics(Font().ToQFont()).size(Qt::TextSingleLine, ToQString(caption_));
  SetBounds(Left(), Top(), size.width(), size.height());
}
