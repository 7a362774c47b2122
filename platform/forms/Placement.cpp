/*
 * Centres a window by its outer size: 800x600 on a 1920x1080 screen at the origin goes to (560,
 * 240).
 */
#include "platform/forms/Placement.h"

#include <algorithm>

QPoint CenteredPosition(const QRect& screen, const QSize& outerSize) {
  const int x = (screen.width() - outerSize.width()) / 2;
  const int y = (screen.height() - outerSize.height()) / 2;
  return {screen.left() + std::max(x, 0), screen.top() + std::max(y, 0)};
}
