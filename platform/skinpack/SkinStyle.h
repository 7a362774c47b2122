// SkinStyle: the application's style while the default manager's skin is in use, a QProxyStyle
// over Fusion. It draws a widget from the skin only when the widget has been given a skin
// section (SetSkinSection) that the skin holds; every other widget, and every element the skin
// does not change, is Fusion's. It paints through the drawing's one painter, which caches the
// faces, and reads no settings.
//
// Elements drawn from a widget's section, by the widget's state (SkinState.h; a push button
// driven by a SkinAnimator shows the animator's frame instead):
//   PE_PanelButtonCommand   push buttons: the section's face
//   CE_PushButtonLabel      their text, in the section's FONTCOLOR / HOTFONTCOLOR
//   PE_PanelLineEdit        line edits: the face, border and fill (PE_FrameLineEdit: nothing)
//   PE_Frame, CE_ShapedFrame  frames, panels and item views: the face
//   CE_CheckBox, CE_RadioButton  the face, the indicator from GLOBALINFO's glyphs (BOXCHECKED,
//                           BOXUNCHECKED, BOXGRAYED; RADIOCHECKED, RADIOUNCHECKED) and the
//                           label in the section's text colour
//   CC_GroupBox             the face over the frame, the title in the section's text colour
//   CC_ComboBox             the face, the arrow button from COMBOBTN with its GLYPHMASK (else
//                           the standard arrow); CE_ComboBoxLabel in the text colour
//   CC_SpinBox              the arrows' buttons from the section, the rest standard
//   PE_FrameTabWidget       the tab widget's page frame
// A text colour the section lacks leaves the widget's palette.
//
// Pop-up menus given the section MAINMENU (SkinMenus.h): PE_PanelMenu is MAINMENU's face (and
// PE_FrameMenu nothing more); each CE_MenuItem lays the icon column from the section that the
// default manager's MenuSupport.IcoLineSkin names, the selected item from MENUITEM's hot face,
// separators from MENULINE, and writes the item in MENUITEM's text colour. A combo box's
// drop-down list draws these elements too but is no QMenu, and stays standard.
//
// InstallSkinStyle puts the style in place of the application's (made with the drawing);
// RemoveSkinStyle puts the earlier style back. Without a QApplication both do nothing.
#pragma once

#include <QProxyStyle>
#include <string>
#include <string_view>

#include "platform/skinpack/SkinState.h"

class QWidget;
class SkinDrawing;

// Gives widget its skin section; an empty one takes it away. A widget with a section is
// tracked for its hot state (Qt::WA_Hover).
void SetSkinSection(QWidget& widget, std::string_view section);
// The section given to widget; empty when none was.
std::string SkinSectionOf(const QWidget* widget);

class SkinStyle : public QProxyStyle {
 public:
  explicit SkinStyle(SkinDrawing& drawing);

  // The state a widget drawn with option shows; a line edit's sunken frame is no press.
  static SkinState StateOf(const QStyleOption& option, bool pressable);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;

 private:
  // The widget's section when the skin holds it; empty otherwise.
  std::string DrawnSection(const QWidget* widget) const;
  // Paints the widget's face; false when the skin does not draw the widget.
  bool PaintFace(const QStyleOption& option, QPainter& painter, const QWidget* widget,
                 bool pressable) const;
  bool DrawCheck(ControlElement element, const QStyleOption& option, QPainter& painter,
                 const QWidget* widget) const;
  bool DrawMenuItem(const QStyleOption& option, QPainter& painter, const QWidget* widget) const;
  bool DrawGroupBox(const QStyleOptionComplex& option, QPainter& painter,
                    const QWidget* widget) const;
  bool DrawComboBox(const QStyleOptionComplex& option, QPainter& painter,
                    const QWidget* widget) const;
  bool DrawSpinBox(const QStyleOptionComplex& option, QPainter& painter,
                   const QWidget* widget) const;
  // A copy of option's palette with every text role in the section's text colour for state;
  // the palette unchanged when the section gives none.
  QPalette TextPalette(const QPalette& palette, const std::string& section, SkinState state) const;

  SkinDrawing& drawing_;
};

void InstallSkinStyle(SkinDrawing& drawing);
void RemoveSkinStyle();
