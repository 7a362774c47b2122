#include "platform/forms/FrameProvider.h"

#include <QWidget>
#include <QWindow>

namespace {

TFrameProvider* installed = nullptr;

}  // namespace

void TFrameProvider::AttachFrame(QWidget& /*window*/, TWindowKind /*kind*/) {}

QMargins TFrameProvider::OuterMargins(const QWidget& window) const {
  if (window.isVisible()) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }
  // The platform window exists from here on, so its frame is known where the platform tells it
  // before the window is mapped.
  const_cast<QWidget&>(window).winId();
  const QWindow* handle = window.windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

void SetFrameProvider(TFrameProvider* provider) { installed = provider; }

TFrameProvider& FrameProvider() {
  static TFrameProvider native;
  return installed != nullptr ? *installed : native;
}

void AttachFrame(QWidget& window, TWindowKind kind) { FrameProvider().AttachFrame(window, kind); }

QSize OuterSize(const QWidget& window) {
  return window.size().grownBy(FrameProvider().OuterMargins(window));
}
