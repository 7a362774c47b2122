/*
 * Answers the vertical resolution used for layout, with a positive override taking precedence over
 * the primary screen.
 */
#include "platform/forms/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
int overridePixelsPerInch = 0;
}

int ScreenPixelsPerInch() {
  if (overridePixelsPerInch > 0) return overridePixelsPerInch;
  // The cast gives null without a GUI application, so primaryScreen() is asked only when one
  // exists.
  QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                        ? QGuiApplication::primaryScreen()
                        : nullptr;
  if (screen == nullptr) return 96;
  return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

void SetScreenPixelsPerInch(int pixelsPerInch) { overridePixelsPerInch = pixelsPerInch; }
