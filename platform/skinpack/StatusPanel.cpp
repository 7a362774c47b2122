/*
 * Holds the settings of one status bar panel and reports real changes to whoever supplied the
 * callback. Values read from a layout arrive through the same setters as those set by code, so
 * both are compared with the current value first and reach Changed only when they differ.
 */
#include "platform/skinpack/StatusPanel.h"

#include "platform/forms/PropertyTable.h"

namespace {

// The three tables pair the identifiers stored in a layout with their enum values. A new enum
// value needs its entry here before a layout can name it.
constexpr TIdentValue<TAlignment> kAlignments[] = {
    {"taLeftJustify", TAlignment::taLeftJustify},
    {"taRightJustify", TAlignment::taRightJustify},
    {"taCenter", TAlignment::taCenter},
};

constexpr TIdentValue<TStatusPanelBevel> kBevels[] = {
    {"pbNone", TStatusPanelBevel::pbNone},
    {"pbLowered", TStatusPanelBevel::pbLowered},
    {"pbRaised", TStatusPanelBevel::pbRaised},
};

constexpr TIdentValue<TStatusPanelStyle> kStyles[] = {
    {"psText", TStatusPanelStyle::psText},
    {"psOwnerDraw", TStatusPanelStyle::psOwnerDraw},
};

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TStatusPanel";
  info.properties = {
      StringProperty("Text", &TStatusPanel::SetText),
      IntegerProperty("Width", &TStatusPanel::SetWidth),
      EnumProperty("Alignment", &TStatusPanel::SetAlignment, kAlignments),
      EnumProperty("Bevel", &TStatusPanel::SetBevel, kBevels),
      EnumProperty("Style", &TStatusPanel::SetStyle, kStyles),
  };
  return info;
}

}  // namespace

TStatusPanel::TStatusPanel(std::function<void()> changed) : changed_(std::move(changed)) {}

const TClassInfo& TStatusPanel::ClassInfo() const {
  static const TClassInfo info = MakeClassInfo();
  return info;
}

// The new value is stored before the callback runs, so a listener that reads the panel back sees
// the new text. The other setters keep the same order.
void TStatusPanel::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Changed();
}

void TStatusPanel::SetWidth(int width) {
  if (width == width_) return;
  width_ = width;
  Changed();
}

void TStatusPanel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Changed();
}

void TStatusPanel::SetBevel(TStatusPanelBevel bevel) {
  if (bevel == bevel_) return;
  bevel_ = bevel;
  Changed();
}

void TStatusPanel::SetStyle(TStatusPanelStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TStatusPanel::Changed() {
  // An empty std::function would throw when called, so a panel built without a callback just stays
  // silent.
  if (changed_) changed_();
}
