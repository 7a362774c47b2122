// TsStatusBar: the skinned status bar, aligned to the foot of its form by default and never
// a tab stop. Panels are laid out left to right by their widths, except that the last one
// always ends at the bar's right edge. A panel's text is drawn on one line, vertically
// centred in the panel's text area (the panel inset 4, 2, 6, 3 pixels at the left, top,
// right and bottom), aligned by the panel's Alignment and shortened by FitPanelText. With
// UseSystemFont (the default) the bar draws in the desktop's font.
//
// While the skin holds its section the bar is drawn from it: its face over what lies behind
// (a bar 100% transparent shows the form's body through it), no panel bevels, the texts in the
// section's FONTCOLOR (its own text colour when the section has none). Otherwise it keeps its
// standard look: its Color, lowered bevels.
#pragma once

#include <QRect>
#include <string>
#include <vector>

#include "platform/forms/WinControl.h"
#include "platform/skinpack/SkinData.h"
#include "platform/skinpack/SkinnedControl.h"
#include "platform/skinpack/StatusPanels.h"

class QFont;
class QPainter;

class TsStatusBar : public TWinControl, public SkinnedControl {
 public:
  explicit TsStatusBar(TComponent* owner);
  const TClassInfo& ClassInfo() const override;
  static const TClassInfo& StaticClassInfo();

  TStatusPanels& Panels() { return panels_; }
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool simplePanel);
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& text);
  bool UseSystemFont() const { return useSystemFont_; }
  void SetUseSystemFont(bool useSystemFont);
  TsCtrlSkinData& SkinData() { return skinData_; }

  // The panels' rectangles in the bar (one covering the bar with SimplePanel).
  std::vector<QRect> PanelRects() const;
  static QRect TextArea(const QRect& panel);
  // The font the panels' texts are drawn in.
  QFont PanelFont() const;
  // What the panel at index shows in a text area of width pixels.
  std::string ShownText(int index, int width) const;

  // Keeps the bar's height: only its edges across the bar scale.
  void ChangeScale(int m, int d) override;

  void Paint(QPainter& painter) const;
  void SkinChanged(SkinDrawing* drawing) override;

 private:
  void Redraw();

  TStatusPanels panels_;
  bool simplePanel_ = false;
  std::string simpleText_;
  bool useSystemFont_ = true;
  TsCtrlSkinData skinData_;
  // The section the skin draws the bar from; empty while it keeps its standard look.
  std::string drawnSection_;
};
