// TControl: a component shown as a Qt widget inside a form's client area, with the stored
// geometry (Left, Top, Width, Height in client pixels), Visible, Align, Font, ParentFont and
// Color. The control owns its widget; the widget lives inside the form's window once the
// control has its parent, and is freed with the control or with the window, whichever goes
// first.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/classes/Classes.h"
#include "platform/forms/Font.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/rules/Scaling.h"

class TForm;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TControl : public TComponent {
 public:
  ~TControl() override;
  const TClassInfo& ClassInfo() const override;
  static const TClassInfo& StaticClassInfo();

  QWidget* Widget() const { return widget_; }

  TForm* Parent() const { return parent_; }
  void SetParent(TForm* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  // With ParentFont the control shows its parent's font; storing any font setting turns it
  // off, as the layout's own platform does.
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);
  // The parent's font has changed.
  void ParentFontChanged();

  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // Multiplies the control's edges by m / d, and its own font's point size when it does not
  // follow its parent's.
  virtual void ChangeScale(int m, int d);

  void SetParentComponent(TComponent* parent) override;

 protected:
  // Takes ownership of widget, which has no parent yet.
  TControl(TComponent* owner, QWidget* widget, TColor color);

  // Restyles the widget after a change of font or colour; the default sets the widget's font,
  // its text colour and its background colour.
  virtual void FontChanged();
  virtual void ColorChanged();

 private:
  void ApplyBounds();
  void ApplyVisible();

  QPointer<QWidget> widget_;
  TForm* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  TAlign align_ = TAlign::alNone;
  TFont font_;
  bool parentFont_ = true;
  bool followingParent_ = false;
  TColor color_;
};
