// The colours of the built-in skin's pictures: a light sapphire-blue look, matching the
// colours its settings text gives the sections.
#pragma once

#include "tools/makeskin/Canvas.h"

namespace palette {

inline const Rgba kWhite = Rgb(255, 255, 255);
inline const Rgba kBody = Rgb(205, 240, 247);  // COLOR of GLOBALINFO and FORM
inline const Rgba kTint = Rgb(226, 245, 250);
inline const Rgba kIce = Rgb(219, 240, 245);
inline const Rgba kLight = Rgb(198, 232, 241);
inline const Rgba kSky = Rgb(179, 227, 243);
inline const Rgba kVivid = Rgb(68, 220, 255);
inline const Rgba kBorder = Rgb(175, 213, 227);  // BORDERCOLOR of GLOBALINFO
inline const Rgba kMid = Rgb(148, 187, 202);
inline const Rgba kOutline = Rgb(118, 163, 184);
inline const Rgba kSapphire = Rgb(97, 149, 182);
inline const Rgba kFrame = Rgb(70, 120, 160);
inline const Rgba kDark = Rgb(40, 92, 140);
inline const Rgba kNavy = Rgb(24, 64, 112);
inline const Rgba kTitle = Rgb(233, 243, 250);  // the title bar's gradient start
inline const Rgba kGlyph = Rgb(50, 80, 110);
inline const Rgba kRed = Rgb(214, 72, 58);
inline const Rgba kFuchsia = Rgb(255, 0, 255);  // transparent where a picture has no mask

}  // namespace palette
