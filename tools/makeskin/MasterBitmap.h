// The master bitmap of the built-in skin (561 x 71), painted from its settings: every key that
// addresses a rectangle of the master bitmap gets its pictures there, state by state, laid
// out as the value notation says (fuchsia-keyed, or picture over mask rows). Throws
// std::runtime_error when a rectangle the settings address is not painted, when two painted
// rectangles overlap, or when one lies outside the bitmap.
#pragma once

#include "platform/skin/MemIniFile.h"
#include "tools/makeskin/Canvas.h"

Canvas PaintMasterBitmap(const TMemIniFile& settings);
