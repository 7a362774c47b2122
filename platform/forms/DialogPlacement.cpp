/*
 * Chooses the monitor for a dialog and the dialog's place on it. DialogMonitor gathers the
 * screens' rectangles and lets NearestMonitor pick by overlap and then by distance; DialogPosition
 * places an outer size within the chosen rectangle.
 */
#include "platform/forms/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"

// On a 1920 x 1080 monitor at 0, 0 an 800 x 600 dialog goes to 560, 160; one 1200 high gets Y =
// -120 / 3 = -40.
QPoint DialogPosition(const QRect& monitor, const QSize& outerSize) {
  // C++ integer division truncates toward zero, as the placement rule asks.
  return {monitor.left() + (monitor.width() - outerSize.width()) / 2,
          monitor.top() + (monitor.height() - outerSize.height()) / 3};
}

int NearestMonitor(const QList<QRect>& monitors, const QRect& window) {
  if (monitors.isEmpty()) return -1;
  if (window.isEmpty()) return 0;
  int best = 0;
  int64_t bestArea = 0;
  for (int i = 0; i < monitors.size(); ++i) {
    const QRect overlap = monitors[i].intersected(window);
    const int64_t area = overlap.isEmpty() ? 0 : int64_t{overlap.width()} * overlap.height();
    // A tie keeps the earlier monitor, as only a larger area replaces the best one.
    if (area > bestArea) {
      bestArea = area;
      best = i;
    }
  }
  if (bestArea > 0) return best;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (int i = 0; i < monitors.size(); ++i) {
    const QRect& m = monitors[i];
    // The gap on an axis is 0 where the spans overlap. A monitor with right edge 1919 and a window
    // starting at 2000 are 81 apart.
    const int64_t dx = std::max(
        {int64_t{m.left()} - window.right(), int64_t{window.left()} - m.right(), int64_t{0}});
    const int64_t dy = std::max(
        {int64_t{m.top()} - window.bottom(), int64_t{window.top()} - m.bottom(), int64_t{0}});
    const int64_t distance = dx * dx + dy * dy;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

QRect DialogMonitor(const QWidget* activeWindow) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QList<QRect> rects;
  for (const QScreen* screen : screens) rects.append(screen->geometry());
  const QWidget* window = activeWindow;
  if (window == nullptr && Application != nullptr && Application->MainForm() != nullptr) {
    window = Application->MainForm()->Widget();
  }
  if (window != nullptr) {
    const int index = NearestMonitor(rects, window->frameGeometry());
    if (index >= 0) return rects[index];
  }
  // Reached without a window to go by, or when the screen list is empty.
  if (const QScreen* primary = QGuiApplication::primaryScreen()) return primary->geometry();
  return {};
}
