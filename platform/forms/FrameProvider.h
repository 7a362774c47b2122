// The frames of top-level windows. Every top-level window the layer shows (a form's window,
// the message and error boxes, the file dialogs) is handed to the installed frame provider
// once, when it is about to be shown for the first time, and the provider builds its frame.
//
// A frame drawn inside the window (a frameless window that paints its own borders and title
// bar) sets the window's contents margins to the widths of its borders and title bar; each
// window keeps its client area inside them: a form keeps its client size and grows by the
// margins, a dialog lays its contents out inside them. The placement rules (the centring of
// forms, the placement of dialogs and boxes) count the window with its whole frame, as
// OuterSize gives it.
//
// The default provider leaves the frame to the window manager: it builds nothing, and the
// outer size is the window's size grown by the frame the platform reports for it (known once
// the platform window exists; none where no window manager frames it).
#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

enum class TWindowKind { wkForm, wkMessageBox, wkFileDialog };

class TFrameProvider {
 public:
  virtual ~TFrameProvider() = default;
  // Builds the frame of window, which has not been shown yet.
  virtual void AttachFrame(QWidget& window, TWindowKind kind);
  // The frame's part outside the window's own rectangle.
  virtual QMargins OuterMargins(const QWidget& window) const;
};

// Installs provider (not owned; it must outlive the windows it framed, or be removed first);
// null installs the default provider again. Affects windows shown from then on.
void SetFrameProvider(TFrameProvider* provider);
TFrameProvider& FrameProvider();

// What the layer calls for each top-level window before its first showing.
void AttachFrame(QWidget& window, TWindowKind kind);
// The window's size with its whole frame.
QSize OuterSize(const QWidget& window);
