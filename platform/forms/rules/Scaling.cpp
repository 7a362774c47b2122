/*
 * Scales by integer arithmetic, with MulDiv beneath both other functions.
 */
#include "platform/forms/rules/Scaling.h"

#include <cstdint>

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // The 64-bit product cannot overflow. For -5 * 1 / 2, half is 1, the magnitude (5 + 1) / 2 = 3,
  // the result -3.
  const int64_t product = static_cast<int64_t>(number) * numerator;
  int64_t half = denominator / 2;
  if (half < 0) half = -half;
  const bool negative = (product < 0) != (denominator < 0);
  const int64_t magnitude =
      ((product < 0 ? -product : product) + half) / (denominator < 0 ? -denominator : denominator);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int ScaleFontHeight(int height, int screenPpi, int layoutPpi) {
  // An unknown layout resolution leaves the height unscaled.
  if (layoutPpi <= 0 || screenPpi == layoutPpi) return height;
  return MulDiv(height, screenPpi, layoutPpi);
}

TRect ScaleEdges(const TRect& rect, int m, int d) {
  return {MulDiv(rect.left, m, d), MulDiv(rect.top, m, d), MulDiv(rect.right, m, d),
          MulDiv(rect.bottom, m, d)};
}
