// TStatusPanel: one panel of a status bar: its Text (8-bit), Width, Alignment, Bevel and
// Style. A change that alters what is shown redraws the bar; setting the text it already
// holds, byte for byte, does nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/classes/Classes.h"

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };
enum class TStatusPanelStyle { psText, psOwnerDraw };

class TStatusPanel : public TPersistent {
 public:
  // changed is called after every change that alters what the bar shows.
  explicit TStatusPanel(std::function<void()> changed);
  const TClassInfo& ClassInfo() const override;

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  int Width() const { return width_; }
  void SetWidth(int width);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TStatusPanelBevel Bevel() const { return bevel_; }
  void SetBevel(TStatusPanelBevel bevel);
  TStatusPanelStyle Style() const { return style_; }
  void SetStyle(TStatusPanelStyle style);

 private:
  void Changed();

  std::function<void()> changed_;
  std::string text_;
  int width_ = 50;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  TStatusPanelBevel bevel_ = TStatusPanelBevel::pbLowered;
  TStatusPanelStyle style_ = TStatusPanelStyle::psText;
};
