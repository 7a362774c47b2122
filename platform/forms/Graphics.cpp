#include "platform/forms/Graphics.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {

// The palette entry that stands for a system colour on this desktop.
QColor SystemColor(int index) {
  const QPalette palette = QApplication::palette();
  switch (index) {
    case 1:   // clBackground
    case 12:  // clAppWorkSpace
    case 16:  // clBtnShadow
      return palette.color(QPalette::Dark);
    case 2:   // clActiveCaption
    case 13:  // clHighlight
      return palette.color(QPalette::Highlight);
    case 9:   // clCaptionText
    case 14:  // clHighlightText
      return palette.color(QPalette::HighlightedText);
    case 5:  // clWindow
      return palette.color(QPalette::Base);
    case 6:   // clWindowFrame
    case 21:  // cl3DDkShadow
      return palette.color(QPalette::Shadow);
    case 7:  // clMenuText
    case 8:  // clWindowText
      return palette.color(QPalette::WindowText);
    case 17:  // clGrayText
    case 19:  // clInactiveCaptionText
      return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 18:  // clBtnText
      return palette.color(QPalette::ButtonText);
    case 20:  // clBtnHighlight
      return palette.color(QPalette::Light);
    case 22:  // cl3DLight
      return palette.color(QPalette::Midlight);
    case 23:  // clInfoText
      return palette.color(QPalette::ToolTipText);
    case 24:  // clInfoBk
      return palette.color(QPalette::ToolTipBase);
    case 15:  // clBtnFace
      return palette.color(QPalette::Button);
    default:  // scroll bar, menu, borders, inactive caption
      return palette.color(QPalette::Window);
  }
}

}  // namespace

QColor ColorToQColor(TColor color) {
  const auto value = static_cast<uint32_t>(color);
  if ((value & 0xFF000000u) == 0xFF000000u) return SystemColor(static_cast<int>(value & 0xFF));
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
