// TsBoundLabel: the settings of a caption label attached to a skinned edit box. The label
// exists only while Active is on; the layer keeps the settings and shows no such label, as
// no layout of this program turns it on.
#pragma once

#include "platform/classes/Classes.h"
#include "platform/forms/Font.h"

enum class TsCaptionLayout {
  sclLeft,
  sclTopLeft,
  sclTopCenter,
  sclTopRight,
  sclLeftTop,
  sclBottomLeft,
  sclBottomCenter,
  sclBottomRight
};

class TsBoundLabel : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;

  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  int Indent() const { return indent_; }
  void SetIndent(int indent) { indent_ = indent; }
  TFont& Font() { return font_; }
  TsCaptionLayout Layout() const { return layout_; }
  void SetLayout(TsCaptionLayout layout) { layout_ = layout; }
  int MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int maxWidth) { maxWidth_ = maxWidth; }
  bool UseSkinColor() const { return useSkinColor_; }
  void SetUseSkinColor(bool use) { useSkinColor_ = use; }

 private:
  bool active_ = false;
  int indent_ = 0;
  TFont font_;
  TsCaptionLayout layout_ = TsCaptionLayout::sclLeft;
  int maxWidth_ = 0;
  bool useSkinColor_ = true;
};
