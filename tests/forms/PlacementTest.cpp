#include <gtest/gtest.h>

#include "platform/forms/DialogPlacement.h"

namespace {

TEST(DialogPosition, CentredAcrossWithAThirdOfTheFreeHeightAbove) {
  struct Case {
    QRect monitor;
    QSize dialog;
    QPoint position;
  } cases[] = {
      {{0, 0, 1920, 1080}, {563, 419}, {678, 220}},
      // Taller than its monitor: a third of the (negative) free height, truncated toward 0.
      {{0, 0, 1920, 1080}, {563, 1180}, {678, -33}},
      {{1920, 0, 1280, 1024}, {563, 419}, {1920 + 358, 201}},
      {{-1280, 100, 1280, 1024}, {1281, 419}, {-1280, 100 + 201}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DialogPosition(c.monitor, c.dialog), c.position)
        << "dialog " << c.dialog.width() << "x" << c.dialog.height() << " on monitor at "
        << c.monitor.x() << "," << c.monitor.y();
  }
}

TEST(NearestMonitor, LargestOverlapElseShortestDistance) {
  const QList<QRect> monitors = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    QRect window;
    int monitor;
  } cases[] = {
      {{100, 100, 400, 300}, 0},   {{2000, 100, 400, 300}, 1},
      {{1800, 100, 400, 300}, 1},   // more of it on the second
      {{1700, 100, 400, 300}, 0},   // more of it on the first
      {{3300, 1100, 50, 50}, 1},    // off every monitor, nearest the second
      {{-500, -500, 100, 100}, 0},  // off every monitor, nearest the first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearestMonitor(monitors, c.window), c.monitor)
        << "window at " << c.window.x() << "," << c.window.y();
  }
  EXPECT_EQ(NearestMonitor({}, {0, 0, 10, 10}), -1);
}

}  // namespace
