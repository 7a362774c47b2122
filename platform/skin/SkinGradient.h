// The skin's gradient values (GRADIENTDATA, HOTGRADIENTDATA, AGRADIENTDATA): decimal numbers
// separated by ";", in groups of five per band: start colour, end colour, the band's share of
// the extent in percent, mode, and a reserved number (0). Bands follow one another from the
// start edge; a share of 0 gives a hard step; what the shares leave at the end takes the last
// band's end colour. The first band's mode gives the direction of the whole gradient: 0 top
// to bottom, 1 bottom to top, 2 left to right, 3 right to left. The section's
// GRADIENTPERCENT (HOTGRADIENTPERCENT) is how much of its fill the gradient makes, the rest
// being its COLOR (HOTCOLOR). Colours are 24-bit values with red in the low byte.
//
// Parse takes whole groups only: an empty value, a number that is not a decimal, or a count
// not a multiple of five gives no bands.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct SkinGradient {
  struct Band {
    uint32_t startColor = 0;
    uint32_t endColor = 0;
    int percent = 0;
    int mode = 0;
    int reserved = 0;
  };

  std::vector<Band> bands;

  static SkinGradient Parse(std::string_view value);
};
