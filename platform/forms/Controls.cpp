/*
 * Keeps a control's stored settings apart from the Qt widget that shows them. A setter records its
 * value and then pushes it to the widget; SetParent pushes them again once the control has a form
 * to live in. A change of an aligned control's bounds goes to the form's Realign, which answers
 * through SetBounds. The widget may have gone with its window, so the pushing methods test it
 * first.
 */
#include "platform/forms/Controls.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/forms/PropertyTable.h"

namespace {

constexpr TIdentValue<TAlign> kAligns[] = {
    {"alNone", TAlign::alNone}, {"alTop", TAlign::alTop},     {"alBottom", TAlign::alBottom},
    {"alLeft", TAlign::alLeft}, {"alRight", TAlign::alRight}, {"alClient", TAlign::alClient},
};

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TControl";
  info.properties = {
      IntegerProperty("Left", &TControl::SetLeft),
      IntegerProperty("Top", &TControl::SetTop),
      IntegerProperty("Width", &TControl::SetWidth),
      IntegerProperty("Height", &TControl::SetHeight),
      EnumProperty("Align", &TControl::SetAlign, kAligns),
      ColorProperty("Color", &TControl::SetColor),
      ObjectProperty("Font", static_cast<TFont& (TControl::*)()>(&TControl::Font)),
      BooleanProperty("ParentFont", &TControl::SetParentFont),
      BooleanProperty("Visible", &TControl::SetVisible),
  };
  return info;
}

}  // namespace

const TClassInfo& TControl::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo();
  return info;
}

const TClassInfo& TControl::ClassInfo() const { return StaticClassInfo(); }

TControl::TControl(TComponent* owner, QWidget* widget, TColor color)
    : TComponent(owner), widget_(widget), color_(color) {
  widget_->hide();
  font_.OnChange = [this] {
    // A change made while the parent's font is being copied leaves ParentFont on; one from
    // elsewhere turns it off.
    if (!followingParent_) parentFont_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  // The form must drop its plain pointer to this control before the control ends. The widget
  // pointer below is null if the window has already freed the widget.
  if (parent_ != nullptr) parent_->RemoveControl(this);
  delete widget_.data();
}

void TControl::SetParentComponent(TComponent* parent) {
  // Controls live on forms only; any other container is not one the layer offers.
  SetParent(dynamic_cast<TForm*>(parent));
}

void TControl::SetParent(TForm* parent) {
  if (parent_ == parent) return;
  if (parent_ != nullptr) parent_->RemoveControl(this);
  parent_ = parent;
  if (widget_ == nullptr) return;
  if (parent_ == nullptr) {
    widget_->hide();
    widget_->setParent(nullptr);
    return;
  }
  widget_->setParent(parent_->ClientArea());
  parent_->InsertControl(this);
  // FontChanged follows even after a copy of the parent's font, because Assign reports nothing
  // when both fonts are equal.
  ParentFontChanged();
  FontChanged();
  ColorChanged();
  ApplyBounds();
  ApplyVisible();
  if (align_ != TAlign::alNone) parent_->Realign();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyBounds();
  // While the form is aligning its controls this call returns at once, so the bounds it hands out
  // start no second pass.
  if (align_ != TAlign::alNone && parent_ != nullptr) parent_->Realign();
}

void TControl::ApplyBounds() {
  if (widget_ == nullptr) return;
  // Negative sizes are kept as stored, but the widget gets 0 for them.
  widget_->setGeometry(left_, top_, std::max(width_, 0), std::max(height_, 0));
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  ApplyVisible();
}

void TControl::ApplyVisible() {
  // A widget without a parent would show as a window of its own.
  if (widget_ != nullptr && widget_->parentWidget() != nullptr) widget_->setVisible(visible_);
}

void TControl::SetAlign(TAlign align) {
  if (align_ == align) return;
  align_ = align;
  if (parent_ != nullptr) parent_->Realign();
}

void TControl::SetParentFont(bool parentFont) {
  parentFont_ = parentFont;
  ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || parent_ == nullptr) return;
  followingParent_ = true;
  // Assign reaches OnChange before it returns, so the flag has to be set around exactly this call.
  font_.Assign(parent_->Font());
  followingParent_ = false;
}

void TControl::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  ColorChanged();
}

void TControl::ChangeScale(int m, int d) {
  const TRect r = ScaleEdges(BoundsRect(), m, d);
  // The size comes from the scaled edges, so that controls sharing an edge still meet after
  // rounding.
  SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  // A font that follows the form is left alone: the form scales its own, and SetSize here would
  // turn ParentFont off.
  if (!parentFont_) font_.SetSize(MulDiv(font_.Size(), m, d));
}

void TControl::FontChanged() {
  if (widget_ == nullptr) return;
  widget_->setFont(font_.ToQFont());
  QPalette palette = widget_->palette();
  const QColor text = ColorToQColor(font_.Color());
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::ButtonText, text);
  widget_->setPalette(palette);
}

void TControl::ColorChanged() {
  if (widget_ == nullptr) return;
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, ColorToQColor(color_));
  widget_->setPalette(palette);
}
