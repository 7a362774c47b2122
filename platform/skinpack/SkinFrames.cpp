/*
 * Puts the skin's frames on windows by two routes that meet in AttachFrame: the forms' code calls
 * it as the installed frame provider, and an application-wide event filter calls it for dialogs
 * being polished. AttachFrame checks the drawing, the manager's rules and any frame already there,
 * so both routes may reach the same window. In framed dialogs each child then gets a skin section
 * chosen by its widget class, either at once or when it is polished later.
 */
#include "platform/skinpack/SkinFrames.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>

#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/SkinManager.h"
#include "platform/skinpack/SkinStyle.h"
#include "platform/skinpack/SkinnedFrame.h"

namespace {

// Every kind other than wkForm falls under srStdDialogs. Without a default manager nothing is
// framed.
bool RuleAllows(TWindowKind kind) {
  const TsSkinManager* manager = TsSkinManager::DefaultManager();
  if (manager == nullptr) return false;
  return manager->HasRule(kind == TWindowKind::wkForm ? TSkinningRule::srStdForms
                                                      : TSkinningRule::srStdDialogs);
}

}  // namespace

SkinFrames::SkinFrames() {
  SetFrameProvider(this);
  // Without an application object there is nothing to filter, and only the provider route works.
  // Qt drops the filter by itself when this object is destroyed.
  if (QCoreApplication::instance() != nullptr) qApp->installEventFilter(this);
}

SkinFrames::~SkinFrames() {
  // A provider installed by someone else in the meantime stays in place.
  if (&FrameProvider() == this) SetFrameProvider(nullptr);
}

void SkinFrames::AttachFrame(QWidget& window, TWindowKind kind) {
  SkinDrawing* drawing = SkinDrawing::Current();
  if (drawing == nullptr || !window.isWindow() || SkinnedFrame::Of(window) != nullptr ||
      !RuleAllows(kind)) {
    return;
  }
  const char* body = kind == TWindowKind::wkForm ? "FORM" : "DIALOG";
  new SkinnedFrame(window, kind, SkinFrameMetrics::From(drawing->Skin(), body));
  // Sections by widget class are for dialogs only; a form's skinned controls look up their own.
  if (kind == TWindowKind::wkForm) return;
  // Children polished before the frame came take their sections now; later ones as they are
  // polished.
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (child->isWindow()) continue;
    if (const char* section = SectionForKind(*child)) SetSkinSection(*child, section);
  }
}

QMargins SkinFrames::OuterMargins(const QWidget& window) const {
  // Asked of Qt, the frame of a frameless window that a window manager has just reparented can
  // come out as nonsense for a moment; there is none.
  if (SkinnedFrame::Of(window) != nullptr) return {};
  return TFrameProvider::OuterMargins(window);
}

// The tests run from particular classes to general ones, and the first match wins. QFrame comes
// last because labels, item views and other scroll areas derive from it.
const char* SkinFrames::SectionForKind(const QWidget& widget) {
  if (qobject_cast<const QPushButton*>(&widget) != nullptr) return "BUTTON";
  if (qobject_cast<const QCheckBox*>(&widget) != nullptr ||
      qobject_cast<const QRadioButton*>(&widget) != nullptr) {
    return "CHECKBOX";
  }
  if (qobject_cast<const QGroupBox*>(&widget) != nullptr) return "GROUPBOX";
  if (qobject_cast<const QComboBox*>(&widget) != nullptr) return "COMBOBOX";
  if (qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr) return "SPEEDBUTTON_SMALL";
  if (qobject_cast<const QLineEdit*>(&widget) != nullptr) {
    const QWidget* parent = widget.parentWidget();
    // The line edit inside a combo or spin box is part of that control, so it gets no section and
    // no second edit border.
    const bool inner = qobject_cast<const QComboBox*>(parent) != nullptr ||
                       qobject_cast<const QAbstractSpinBox*>(parent) != nullptr;
    return inner ? nullptr : "EDIT";
  }
  if (qobject_cast<const QAbstractItemView*>(&widget) != nullptr) return "EDIT";
  if (qobject_cast<const QTabWidget*>(&widget) != nullptr) return "PAGECONTROL";
  const auto* frame = qobject_cast<const QFrame*>(&widget);
  if (frame != nullptr && qobject_cast<const QLabel*>(&widget) == nullptr &&
      qobject_cast<const QAbstractScrollArea*>(&widget) == nullptr &&
      frame->frameShape() != QFrame::NoFrame && frame->frameShape() != QFrame::HLine &&
      frame->frameShape() != QFrame::VLine) {
    return "PANEL";
  }
  return nullptr;
}

bool SkinFrames::eventFilter(QObject* watched, QEvent* event) {
  // The isWidgetType test is what makes the static_cast below valid.
  if (event->type() != QEvent::Polish || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (!widget->isWindow()) {
    const SkinnedFrame* frame = SkinnedFrame::Of(*widget->window());
    if (frame != nullptr && frame->Kind() != TWindowKind::wkForm) {
      if (const char* section = SectionForKind(*widget)) SetSkinSection(*widget, section);
    }
    return false;
  }
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (dialog == nullptr || !dialog->isWindow() || SkinnedFrame::Of(*dialog) != nullptr) {
    return false;
  }
  AttachFrame(*dialog, qobject_cast<QFileDialog*>(dialog) != nullptr ? TWindowKind::wkFileDialog
                                                                     : TWindowKind::wkMessageBox);
  // The filter returns false on every path, so the widget still handles its own Polish event.
  return false;
}
