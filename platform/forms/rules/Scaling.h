// The arithmetic of scaling a layout made at one resolution to the screen: MulDiv rounds
// to the nearest integer, halves away from zero, as the layout's own platform does.
#pragma once

struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const TRect&) const = default;
};

// number * numerator / denominator, rounded; a zero denominator gives -1.
int MulDiv(int number, int numerator, int denominator);

// The window font's height on a screen of screenPpi for a layout made at layoutPpi.
int ScaleFontHeight(int height, int screenPpi, int layoutPpi);

// A control's rectangle scaled by its edges (left, top, right, bottom each times m / d), so
// that neighbouring controls stay flush.
TRect ScaleEdges(const TRect& rect, int m, int d);
