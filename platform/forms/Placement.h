// Where a window centred on a screen goes: its outer (frame-inclusive) top-left corner,
// half the free width and height from the screen's corner, each halved with truncation
// toward zero and kept inside the screen's left and top edges when the window is larger.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

QPoint CenteredPosition(const QRect& screen, const QSize& outerSize);
