// The screen the layout is scaled to: its logical resolution in pixels per inch, read from
// the primary screen (96 before the application exists). Tests may set it.
#pragma once

int ScreenPixelsPerInch();
// Overrides the resolution (tests); 0 goes back to the primary screen's.
void SetScreenPixelsPerInch(int pixelsPerInch);
