#include "platform/skinpack/SkinFrames.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QWidget>

#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/SkinManager.h"
#include "platform/skinpack/SkinnedFrame.h"

namespace {

bool RuleAllows(TWindowKind kind) {
  const TsSkinManager* manager = TsSkinManager::DefaultManager();
  if (manager == nullptr) return false;
  return manager->HasRule(kind == TWindowKind::wkForm ? TSkinningRule::srStdForms
                                                      : TSkinningRule::srStdDialogs);
}

}  // namespace

SkinFrames::SkinFrames() {
  SetFrameProvider(this);
  if (QCoreApplication::instance() != nullptr) qApp->installEventFilter(this);
}

SkinFrames::~SkinFrames() {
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
}

QMargins SkinFrames::OuterMargins(const QWidget& window) const {
  // Asked of Qt, the frame of a frameless window that a window manager has just reparented can
  // come out as nonsense for a moment; there is none.
  if (SkinnedFrame::Of(window) != nullptr) return {};
  return TFrameProvider::OuterMargins(window);
}

bool SkinFrames::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Polish || !watched->isWidgetType()) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (dialog == nullptr || !dialog->isWindow() || SkinnedFrame::Of(*dialog) != nullptr) {
    return false;
  }
  AttachFrame(*dialog, qobject_cast<QFileDialog*>(dialog) != nullptr ? TWindowKind::wkFileDialog
                                                                     : TWindowKind::wkMessageBox);
  return false;
}
