/*
 * A proxy style over Fusion that paints widgets carrying a section name from the skin and leaves
 * the rest to Fusion. SetSkinSection stores the name as a widget property; the draw hooks read it
 * back through DrawnSection, and an empty result sends them on to QProxyStyle. Faces come from the
 * skin painter or a running animator, while text is mostly still written by Fusion with a
 * recoloured option. InstallSkinStyle and RemoveSkinStyle swap the application's style and share
 * two globals that record who owns what.
 */
#include "platform/skinpack/SkinStyle.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include "platform/skin/qt/BuiltSkin.h"
#include "platform/skinpack/SkinAnimator.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/SkinManager.h"

namespace {

constexpr const char* kSectionProperty = "varnoqSkinSection";

// The style installed, and the one it replaced, which is held here (not deleted) meanwhile.
QPointer<SkinStyle> installed;
// Non-null from InstallSkinStyle until RemoveSkinStyle, and owned here during that time. The
// installed style is tracked by a QPointer instead, because the application may delete it when
// another style is set.
QStyle* replaced = nullptr;

// False without an application and for one that isn't a QApplication, where there is no widget
// style to get or set.
bool HaveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

constexpr const char* kMenuSection = "MAINMENU";
constexpr const char* kMenuItemSection = "MENUITEM";
constexpr const char* kMenuLineSection = "MENULINE";
constexpr const char* kComboButtonSection = "COMBOBTN";

// The icon column of a menu item as Fusion lays it out: the check or icon, with its margin.
int IconColumn(const QStyleOptionMenuItem& item) {
  // For a 22 pixel high item with 16 pixel icons: 22 * 0.79 gives 17, the floor of 21 wins, and
  // the margin makes 23. A 40 pixel high item gets 31 + 2 = 33.
  return std::max(static_cast<int>(item.rect.height() * 0.79), std::max(item.maxIconWidth, 21)) + 2;
}

// The state of a part of a control (an indicator, an arrow button) that is pressed or hot only
// while it is the part the pointer is at (active).
SkinState PartState(const QStyleOption& option, bool active) {
  // The tests run from strongest to weakest: disabled beats pressed, and pressed beats hot. An
  // enabled part that isn't active stays normal whatever the rest of the control does.
  if (!(option.state & QStyle::State_Enabled)) return SkinState::kDisabled;
  if (active && (option.state & QStyle::State_Sunken)) return SkinState::kPressed;
  if (active && (option.state & QStyle::State_MouseOver)) return SkinState::kHot;
  return SkinState::kNormal;
}

QString IconLineSection() {
  TsSkinManager* manager = TsSkinManager::DefaultManager();
  return manager != nullptr ? QString::fromStdString(manager->MenuSupport().IcoLineSkin())
                            : QString("ICOLINE");
}

}  // namespace

void SetSkinSection(QWidget& widget, std::string_view section) {
  const QByteArray value(section.data(), static_cast<qsizetype>(section.size()));
  // Setting the same name again costs no repaint. A widget without the property compares equal to
  // an empty name, so clearing twice does nothing either.
  if (widget.property(kSectionProperty).toByteArray() == value) return;
  // An invalid QVariant removes a dynamic property, so an empty section leaves the widget
  // unmarked.
  widget.setProperty(kSectionProperty, section.empty() ? QVariant() : QVariant(value));
  // Makes Qt repaint the widget when the pointer enters or leaves, without which the hot state
  // might not appear. Clearing the section leaves the attribute on.
  if (!section.empty()) widget.setAttribute(Qt::WA_Hover);
  widget.update();
}

std::string SkinSectionOf(const QWidget* widget) {
  // Style calls may come without a widget; those count as unmarked.
  if (widget == nullptr) return {};
  return widget->property(kSectionProperty).toByteArray().toStdString();
}

// QProxyStyle takes ownership of the Fusion style created here.
SkinStyle::SkinStyle(SkinDrawing& drawing)
    : QProxyStyle(QStyleFactory::create("Fusion")), drawing_(drawing) {}

// The first match wins, so a focused control under the pointer is hot, not focused. With pressable
// set, State_On also counts, which keeps a checked button looking pressed. Callers pass false for
// controls whose face shouldn't react to being pressed.
SkinState SkinStyle::StateOf(const QStyleOption& option, bool pressable) {
  if (!(option.state & State_Enabled)) return SkinState::kDisabled;
  if (pressable && (option.state & (State_Sunken | State_On))) return SkinState::kPressed;
  if (option.state & State_MouseOver) return SkinState::kHot;
  if (option.state & State_HasFocus) return SkinState::kFocused;
  return SkinState::kNormal;
}

// Looked up at each draw. A name the skin has no section for gives the same empty result as no
// name, so callers need a single test before falling back to Fusion.
std::string SkinStyle::DrawnSection(const QWidget* widget) const {
  std::string section = SkinSectionOf(widget);
  if (section.empty() || !drawing_.Painter().SectionExists(section)) return {};
  return section;
}

// False means nothing was painted and the caller must let Fusion draw.
bool SkinStyle::PaintFace(const QStyleOption& option, QPainter& painter, const QWidget* widget,
                          bool pressable) const {
  const std::string section = DrawnSection(widget);
  if (section.empty()) return false;
  // While the widget has an animator, its frame replaces the state in the option, and the frame is
  // asked for in the size being painted.
  if (SkinAnimator* animator = SkinAnimator::Of(widget)) {
    painter.drawPixmap(option.rect.topLeft(), animator->Frame(option.rect.size()));
    return true;
  }
  drawing_.Painter().Paint(painter, option.rect, section, StateOf(option, pressable));
  return true;
}

void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case PE_PanelButtonCommand:
      if (PaintFace(*option, *painter, widget, true)) return;
      break;
    case PE_PanelLineEdit:
    case PE_Frame:
    case PE_FrameTabWidget:
      if (PaintFace(*option, *painter, widget, false)) return;
      break;
    case PE_FrameLineEdit:
      // The skinned panel already includes its border, so Fusion's frame would be drawn on top of
      // it. Returning without painting is the intent.
      if (!DrawnSection(widget).empty()) return;
      break;
    case PE_PanelMenu:
      // Only a real QMenu is skinned here; other widgets asking for a menu panel get Fusion's.
      if (qobject_cast<const QMenu*>(widget) != nullptr &&
          PaintFace(*option, *painter, widget, false)) {
        return;
      }
      break;
    case PE_FrameMenu:
      if (qobject_cast<const QMenu*>(widget) != nullptr && !DrawnSection(widget).empty()) return;
      break;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  switch (element) {
    case CE_PushButtonLabel: {
      const std::string section = DrawnSection(widget);
      const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
      if (!section.empty() && button != nullptr) {
        const SkinAnimator* animator = SkinAnimator::Of(widget);
        // The text must follow the same state as the face. While an animator supplies the face,
        // its state is used, since the option's may differ.
        const SkinState state = animator ? animator->State() : StateOf(*option, true);
        QStyleOptionButton recoloured = *button;
        recoloured.palette = TextPalette(button->palette, section, state);
        // Calls the base class directly: going through proxy() would come back to this method and
        // recurse.
        QProxyStyle::drawControl(element, &recoloured, painter, widget);
        return;
      }
      break;
    }
    case CE_ShapedFrame:
      if (PaintFace(*option, *painter, widget, false)) return;
      break;
    case CE_CheckBox:
    case CE_RadioButton:
      if (DrawCheck(element, *option, *painter, widget)) return;
      break;
    case CE_ComboBoxLabel: {
      const std::string section = DrawnSection(widget);
      const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
      if (!section.empty() && combo != nullptr) {
        QStyleOptionComboBox recoloured = *combo;
        // Not pressable, like the face in DrawComboBox, so text and face agree while the combo is
        // held down.
        recoloured.palette = TextPalette(combo->palette, section, StateOf(*option, false));
        QProxyStyle::drawControl(element, &recoloured, painter, widget);
        return;
      }
      break;
    }
    case CE_MenuItem:
      if (DrawMenuItem(*option, *painter, widget)) return;
      break;
    case CE_MenuEmptyArea:
      // The menu panel has already painted this area; drawing nothing leaves it visible.
      if (qobject_cast<const QMenu*>(widget) != nullptr && !DrawnSection(widget).empty()) return;
      break;
    default:
      break;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void SkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
  switch (control) {
    case CC_GroupBox:
      if (DrawGroupBox(*option, *painter, widget)) return;
      break;
    case CC_ComboBox:
      if (DrawComboBox(*option, *painter, widget)) return;
      break;
    case CC_SpinBox:
      if (DrawSpinBox(*option, *painter, widget)) return;
      break;
    default:
      break;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// Sets each role that a label may be written in, because controls differ in which one they use.
// setColor without a group covers the active, inactive and disabled groups alike. Without a text
// colour in the skin, the palette comes back unchanged.
QPalette SkinStyle::TextPalette(const QPalette& palette, const std::string& section,
                                SkinState state) const {
  QPalette recoloured = palette;
  if (std::optional<QColor> text = drawing_.Painter().TextColor(section, state)) {
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
      recoloured.setColor(role, *text);
    }
  }
  return recoloured;
}

// Takes over the whole control, so it must draw every part itself, from back to front: face,
// indicator, label, focus rectangle. Returns false before painting anything if the widget has no
// drawn section.
bool SkinStyle::DrawCheck(ControlElement element, const QStyleOption& option, QPainter& painter,
                          const QWidget* widget) const {
  const std::string section = DrawnSection(widget);
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
  if (section.empty() || button == nullptr) return false;
  SkinPainter& skin = drawing_.Painter();
  const SkinState state = StateOf(option, false);
  skin.Paint(painter, option.rect, section, state);

  const bool radio = element == CE_RadioButton;
  // The undecided state is tested before State_On, so a tristate box shows its grey glyph. Radio
  // buttons have no such state.
  const char* glyph = radio ? (option.state & State_On ? "RADIOCHECKED" : "RADIOUNCHECKED")
                      : option.state & State_NoChange ? "BOXGRAYED"
                      : option.state & State_On       ? "BOXCHECKED"
                                                      : "BOXUNCHECKED";
  // Unlike the face, the indicator reacts to being pressed, and the whole control counts as active
  // for it.
  SkinState glyphState = PartState(option, true);
  // Focus shows on the indicator as hot, since PartState doesn't look at focus.
  if (glyphState == SkinState::kNormal && (option.state & State_HasFocus)) {
    glyphState = SkinState::kHot;
  }
  QStyleOptionButton sub = *button;
  sub.rect = subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, button, widget);
  // A skin without this glyph gets Fusion's indicator in the same rectangle, so the check state
  // stays visible.
  if (skin.Glyph(BuiltSkin::kGlobalSection, glyph, glyphState).isNull()) {
    proxy()->drawPrimitive(radio ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &sub, &painter,
                           widget);
  } else {
    skin.PaintGlyph(painter, sub.rect, BuiltSkin::kGlobalSection, glyph, glyphState);
  }
  sub.rect = subElementRect(radio ? SE_RadioButtonContents : SE_CheckBoxContents, button, widget);
  // The label takes the colour of the face's state, not the indicator's, because it is written on
  // the face.
  sub.palette = TextPalette(button->palette, section, state);
  proxy()->drawControl(radio ? CE_RadioButtonLabel : CE_CheckBoxLabel, &sub, &painter, widget);
  if (option.state & State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*button);
    focus.rect =
        subElementRect(radio ? SE_RadioButtonFocusRect : SE_CheckBoxFocusRect, button, widget);
    proxy()->drawPrimitive(PE_FrameFocusRect, &focus, &painter, widget);
  }
  return true;
}

// Handles only a QMenu marked with the main menu section. The icon column goes down first, for
// separators too, then the highlight over the whole item, and last Fusion's text.
bool SkinStyle::DrawMenuItem(const QStyleOption& option, QPainter& painter,
                             const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(&option);
  if (item == nullptr || qobject_cast<const QMenu*>(widget) == nullptr ||
      DrawnSection(widget) != kMenuSection) {
    return false;
  }
  SkinPainter& skin = drawing_.Painter();
  const int column = IconColumn(*item);
  const QString iconLine = IconLineSection();
  const QRect iconRect(item->rect.left(), item->rect.top(), column, item->rect.height());
  skin.Paint(painter, iconRect, iconLine.toStdString(), SkinState::kNormal);
  if (item->menuItemType == QStyleOptionMenuItem::Separator) {
    // Two pixels high about the middle, starting to the right of the icon column: an item from y 0
    // with height 10 has its centre at 4, so the line covers rows 3 and 4.
    const QRect line(item->rect.left() + column, item->rect.center().y() - 1,
                     item->rect.width() - column, 2);
    skin.Paint(painter, line, kMenuLineSection, SkinState::kNormal);
    return true;
  }
  // A disabled item gets no highlight, even when the keyboard or pointer selects it.
  const bool selected = (item->state & State_Selected) && (item->state & State_Enabled);
  const SkinState state = !(item->state & State_Enabled) ? SkinState::kDisabled
                          : selected                     ? SkinState::kHot
                                                         : SkinState::kNormal;
  if (selected) skin.Paint(painter, item->rect, kMenuItemSection, SkinState::kHot);
  // Fusion writes the item, its check, shortcut and arrow; its own highlight is left out.
  QStyleOptionMenuItem written = *item;
  written.state &= ~State_Selected;
  // A disabled item keeps its own palette, because TextPalette would overwrite the disabled
  // group's colours as well.
  if (state != SkinState::kDisabled) {
    written.palette = TextPalette(item->palette, kMenuItemSection, state);
  }
  QProxyStyle::drawControl(CE_MenuItem, &written, &painter, widget);
  return true;
}

bool SkinStyle::DrawGroupBox(const QStyleOptionComplex& option, QPainter& painter,
                             const QWidget* widget) const {
  const std::string section = DrawnSection(widget);
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(&option);
  if (section.empty() || box == nullptr) return false;
  QStyleOptionGroupBox rest = *box;
  if (box->subControls & SC_GroupBoxFrame) {
    const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
    drawing_.Painter().Paint(painter, frame, section, StateOf(option, false));
    // Taken out of the copy, so that Fusion draws the title and check box without painting its own
    // frame over the skin's.
    rest.subControls &= ~SC_GroupBoxFrame;
  }
  if (std::optional<QColor> text = drawing_.Painter().TextColor(section, StateOf(option, false))) {
    rest.textColor = *text;
  }
  QProxyStyle::drawComplexControl(CC_GroupBox, &rest, &painter, widget);
  return true;
}

// Paints the face and the arrow button only; the current text comes later through
// CE_ComboBoxLabel.
bool SkinStyle::DrawComboBox(const QStyleOptionComplex& option, QPainter& painter,
                             const QWidget* widget) const {
  const std::string section = DrawnSection(widget);
  const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(&option);
  if (section.empty() || combo == nullptr) return false;
  SkinPainter& skin = drawing_.Painter();
  const SkinState state = StateOf(option, false);
  skin.Paint(painter, option.rect, section, state);
  const QRect arrow = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
  if (skin.SectionExists(kComboButtonSection)) {
    // The whole combo counts as active, so the pointer over the text also makes the button hot.
    const SkinState buttonState = PartState(option, true);
    skin.Paint(painter, arrow, kComboButtonSection, buttonState);
    skin.PaintGlyph(painter, arrow, kComboButtonSection, "GLYPHMASK", buttonState);
  } else {
    // Without a button section only Fusion's arrow is drawn, directly on the combo's face.
    QStyleOption arrowOption = option;
    arrowOption.rect = arrow;
    proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrowOption, &painter, widget);
  }
  return true;
}

bool SkinStyle::DrawSpinBox(const QStyleOptionComplex& option, QPainter& painter,
                            const QWidget* widget) const {
  const std::string section = DrawnSection(widget);
  const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(&option);
  if (section.empty() || spin == nullptr) return false;
  QStyleOptionSpinBox rest = *spin;
  // Fusion draws what is left of the control, and the two buttons are painted afterwards from the
  // skin.
  rest.subControls &= ~(SC_SpinBoxUp | SC_SpinBoxDown);
  QProxyStyle::drawComplexControl(CC_SpinBox, &rest, &painter, widget);
  for (const auto& [control, arrow] : {std::pair{SC_SpinBoxUp, PE_IndicatorArrowUp},
                                       std::pair{SC_SpinBoxDown, PE_IndicatorArrowDown}}) {
    // Only the buttons the caller asked for are drawn.
    if (!(spin->subControls & control)) continue;
    QStyleOption part = option;
    part.rect = subControlRect(CC_SpinBox, spin, control, widget);
    // activeSubControls names the part under the pointer, so pressing one button leaves the other
    // normal.
    const SkinState state = PartState(option, spin->activeSubControls & control);
    drawing_.Painter().Paint(painter, part.rect, section, state);
    proxy()->drawPrimitive(arrow, &part, &painter, widget);
  }
  return true;
}

// Does nothing without a QApplication. The drawing must live as long as the style uses it.
void InstallSkinStyle(SkinDrawing& drawing) {
  if (!HaveWidgets()) return;
  // Undoes an earlier install first. Otherwise a second call would record our own style as the
  // replaced one and lose the original.
  RemoveSkinStyle();
  // The application deletes the style it replaces when it owns it; keep it to put it back.
  replaced = QApplication::style();
  replaced->setParent(nullptr);
  auto* style = new SkinStyle(drawing);
  // Recorded so that RemoveSkinStyle can tell whether the application still uses this style.
  installed = style;
  QApplication::setStyle(style);
}

void RemoveSkinStyle() {
  // The global is cleared before anything else, so a repeated call finds null and returns, and the
  // earlier style can't be handed back or deleted twice.
  QStyle* earlier = replaced;
  replaced = nullptr;
  if (earlier == nullptr) return;
  // The earlier style goes back only if ours is still current; a style set by someone else since
  // then stays in place.
  if (HaveWidgets() && installed != nullptr && QApplication::style() == installed) {
    // The application takes the earlier style back and deletes ours.
    QApplication::setStyle(earlier);
    return;
  }
  // Someone else's style came in meanwhile, or the application is gone.
  delete installed.data();
  // The earlier style lost its parent at install, so nobody else deletes it. Ours may already be
  // gone, in which case its QPointer is null and that delete does nothing.
  delete earlier;
}
