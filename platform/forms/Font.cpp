/*
 * Holds the font settings of a layout and turns them into a Qt font. The setters and Assign end in
 * Changed when a value really differs, and Changed calls the owner's OnChange. Height in pixels is
 * the stored measure; points are converted from and to it with the screen's resolution.
 */
#include "platform/forms/Font.h"

#include <QFont>
#include <cstdlib>

#include "platform/forms/PropertyTable.h"
#include "platform/forms/QtText.h"
#include "platform/forms/Screen.h"
#include "platform/forms/rules/Scaling.h"

namespace {

constexpr int kDefaultPoints = 8;

bool Has(TFontStyles styles, TFontStyle style) {
  return (styles & (1u << static_cast<unsigned>(style))) != 0;
}

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TFont";
  info.properties = {
      {"Charset",
       [](TPersistent& i, TReader& r) {
         // The cast relies on this table being applied to TFont objects only.
         static_cast<TFont&>(i).SetCharset(storedvalue::ReadCharset(r));
       },
       nullptr},
      ColorProperty("Color", &TFont::SetColor),
      IntegerProperty("Height", &TFont::SetHeight),
      StringProperty("Name", &TFont::SetName),
      {"Style",
       [](TPersistent& i, TReader& r) {
         static_cast<TFont&>(i).SetStyle(storedvalue::ReadFontStyles(r));
       },
       nullptr},
  };
  return info;
}

}  // namespace

// Negative means character height: at 144 pixels per inch, 8 * 144 / 72 gives -16.
TFont::TFont() : height_(-MulDiv(kDefaultPoints, ScreenPixelsPerInch(), 72)) {}

const TClassInfo& TFont::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo();
  return info;
}

const TClassInfo& TFont::ClassInfo() const { return StaticClassInfo(); }

void TFont::SetCharset(int charset) {
  if (charset_ == charset) return;
  charset_ = charset;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height_ == height) return;
  height_ = height;
  Changed();
}

void TFont::SetName(const std::string& name) {
  if (name_ == name) return;
  name_ = name;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style_ == style) return;
  style_ = style;
  Changed();
}

// The sign turns round: height -16 at 96 pixels per inch is 12 points, and a positive height gives
// a negative size.
int TFont::Size() const { return -MulDiv(height_, 72, ScreenPixelsPerInch()); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch(), 72)); }

void TFont::Assign(const TFont& other) {
  // Equal fonts, including the font itself, cause no notification. OnChange is not copied, so the
  // target keeps its own listener.
  if (*this == other) return;
  charset_ = other.charset_;
  color_ = other.color_;
  height_ = other.height_;
  name_ = other.name_;
  style_ = other.style_;
  Changed();
}

bool TFont::operator==(const TFont& other) const {
  return charset_ == other.charset_ && color_ == other.color_ && height_ == other.height_ &&
         name_ == other.name_ && style_ == other.style_;
}

QFont TFont::ToQFont() const {
  QFont font(ToQString(name_));
  // Height 0 asks for the default size; a positive height (cell height) is taken as the
  // character height, which differs by the font's internal leading only.
  int pixels = std::abs(height_);
  // Qt accepts only pixel sizes above 0.
  if (pixels == 0) pixels = MulDiv(kDefaultPoints, ScreenPixelsPerInch(), 72);
  // A pixel size keeps the text in step with the layout's pixel coordinates, whatever resolution
  // Qt assumes.
  font.setPixelSize(pixels);
  font.setBold(Has(style_, TFontStyle::fsBold));
  font.setItalic(Has(style_, TFontStyle::fsItalic));
  font.setUnderline(Has(style_, TFontStyle::fsUnderline));
  font.setStrikeOut(Has(style_, TFontStyle::fsStrikeOut));
  return font;
}

void TFont::Changed() {
  // Calling an empty std::function would throw, and a font without an owner has none set.
  if (OnChange) OnChange();
}
