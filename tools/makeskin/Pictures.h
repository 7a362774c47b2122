// The built-in skin's pictures other than the master bitmap, each at its entry's size:
// bitmaps with mask rows hold their pictures in the upper half and the masks in the lower.
#pragma once

#include "tools/makeskin/Canvas.h"

namespace pictures {

// 288 x 192: the large button in its three states, 96 x 96 each, over their masks.
Canvas ButtonHuge();
// 160 x 300: a soft corner light, 160 x 150, over its mask.
Canvas Corner();
// A soft halo around a control of the image's size less `margin` on every side.
Canvas Glow(int width, int height, int margin, Rgba color, float strength, int blur);
// 668 x 284: the shadowed border around a form, active and inactive side by side.
Canvas ExtendedBorder();

}  // namespace pictures
