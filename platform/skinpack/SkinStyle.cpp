#include "platform/skinpack/SkinStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include "platform/skinpack/SkinAnimator.h"
#include "platform/skinpack/SkinDrawing.h"

namespace {

constexpr const char* kSectionProperty = "varnoqSkinSection";

// The style installed, and the one it replaced, which is held here (not deleted) meanwhile.
QPointer<SkinStyle> installed;
QStyle* replaced = nullptr;

bool HaveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

void SetSkinSection(QWidget& widget, std::string_view section) {
  const QByteArray value(section.data(), static_cast<qsizetype>(section.size()));
  if (widget.property(kSectionProperty).toByteArray() == value) return;
  widget.setProperty(kSectionProperty, section.empty() ? QVariant() : QVariant(value));
  if (!section.empty()) widget.setAttribute(Qt::WA_Hover);
  widget.update();
}

std::string SkinSectionOf(const QWidget* widget) {
  if (widget == nullptr) return {};
  return widget->property(kSectionProperty).toByteArray().toStdString();
}

SkinStyle::SkinStyle(SkinDrawing& drawing)
    : QProxyStyle(QStyleFactory::create("Fusion")), drawing_(drawing) {}

SkinState SkinStyle::StateOf(const QStyleOption& option, bool pressable) {
  if (!(option.state & State_Enabled)) return SkinState::kDisabled;
  if (pressable && (option.state & (State_Sunken | State_On))) return SkinState::kPressed;
  if (option.state & State_MouseOver) return SkinState::kHot;
  if (option.state & State_HasFocus) return SkinState::kFocused;
  return SkinState::kNormal;
}

std::string SkinStyle::DrawnSection(const QWidget* widget) const {
  std::string section = SkinSectionOf(widget);
  if (section.empty() || !drawing_.Painter().SectionExists(section)) return {};
  return section;
}

bool SkinStyle::PaintFace(const QStyleOption& option, QPainter& painter, const QWidget* widget,
                          bool pressable) const {
  const std::string section = DrawnSection(widget);
  if (section.empty()) return false;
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
      if (PaintFace(*option, *painter, widget, false)) return;
      break;
    case PE_FrameLineEdit:
      if (!DrawnSection(widget).empty()) return;
      break;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  if (element == CE_PushButtonLabel) {
    const std::string section = DrawnSection(widget);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!section.empty() && button != nullptr) {
      const SkinAnimator* animator = SkinAnimator::Of(widget);
      const SkinState state = animator ? animator->State() : StateOf(*option, true);
      if (std::optional<QColor> text = drawing_.Painter().TextColor(section, state)) {
        QStyleOptionButton recoloured = *button;
        recoloured.palette.setColor(QPalette::ButtonText, *text);
        QProxyStyle::drawControl(element, &recoloured, painter, widget);
        return;
      }
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void InstallSkinStyle(SkinDrawing& drawing) {
  if (!HaveWidgets()) return;
  RemoveSkinStyle();
  // The application deletes the style it replaces when it owns it; keep it to put it back.
  replaced = QApplication::style();
  replaced->setParent(nullptr);
  auto* style = new SkinStyle(drawing);
  installed = style;
  QApplication::setStyle(style);
}

void RemoveSkinStyle() {
  QStyle* earlier = replaced;
  replaced = nullptr;
  if (earlier == nullptr) return;
  if (HaveWidgets() && installed != nullptr && QApplication::style() == installed) {
    // The application takes the earlier style back and deletes ours.
    QApplication::setStyle(earlier);
    return;
  }
  // Someone else's style came in meanwhile, or the application is gone.
  delete installed.data();
  delete earlier;
}
