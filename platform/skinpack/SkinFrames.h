// SkinFrames: the skin's frame provider, installed through the forms' frame seam while the
// default manager's skin is in use (SkinDrawing makes it). By the manager's skinning rules it
// frames each top-level window once, as it is about to be shown for the first time
// (SkinnedFrame.h): forms with srStdForms, message boxes and file dialogs with srStdDialogs.
// Dialogs that Qt opens on its own (a file dialog's questions, a static message box) are
// framed as they are polished for their first showing. A window already framed is not framed
// again; no other window is framed.
//
// The children of a framed dialog or box are given their skin sections by their kind as they
// are polished (SectionForKind); labels and icons keep their look over the skinned body.
#pragma once

#include <QObject>

#include "platform/forms/FrameProvider.h"

class SkinFrames : public QObject, public TFrameProvider {
 public:
  // The section a dialog's child is drawn from: push buttons BUTTON, check boxes and radio
  // buttons CHECKBOX, group boxes GROUPBOX, line edits and item views EDIT, combo boxes
  // COMBOBOX, tab widgets PAGECONTROL, spin boxes (their arrows) SPEEDBUTTON_SMALL, other
  // framed panels PANEL; null for every other widget (labels, tool buttons, the line edit
  // inside a combo or spin box).
  static const char* SectionForKind(const QWidget& widget);

  // Installs itself as the frame provider and watches the application's dialogs.
  SkinFrames();
  // Puts the default provider back; windows framed so far keep their frames.
  ~SkinFrames() override;

  void AttachFrame(QWidget& window, TWindowKind kind) override;
  // A window the skin frames has no frame outside itself; others as the default provider says.
  QMargins OuterMargins(const QWidget& window) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
