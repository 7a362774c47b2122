// A font as the layout stores it: Charset, Color, Height (negative: character height in
// pixels), Name (8-bit text, taken byte for byte) and Style. Fonts start as the layer's
// default font ("MS Sans Serif", 8 points at the screen's resolution). A change calls
// OnChange, through which the owning control restyles its widget.
#pragma once

#include <functional>
#include <string>

#include "platform/classes/Classes.h"
#include "platform/forms/Graphics.h"

class QFont;

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
// A set of TFontStyle values, one bit each (1 << value).
using TFontStyles = unsigned;

constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;

class TFont : public TPersistent {
 public:
  TFont();
  const TClassInfo& ClassInfo() const override;
  static const TClassInfo& StaticClassInfo();

  int Charset() const { return charset_; }
  void SetCharset(int charset);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Height() const { return height_; }
  void SetHeight(int height);
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  // Size in points at the screen's resolution, derived from Height.
  int Size() const;
  void SetSize(int points);

  // Copies every setting of other; one change notification.
  void Assign(const TFont& other);
  bool operator==(const TFont& other) const;

  // The Qt font: the family by name (fontconfig substitutes a font that is not installed),
  // the pixel size from Height and the style.
  QFont ToQFont() const;

  std::function<void()> OnChange;

 private:
  void Changed();

  int charset_ = DEFAULT_CHARSET;
  TColor color_ = clWindowText;
  int height_;
  std::string name_ = "MS Sans Serif";
  TFontStyles style_ = 0;
};
