// The skin's gradient values (GRADIENTDATA, HOTGRADIENTDATA, AGRADIENTDATA): decimal numbers
// separated by ";", in groups of five per band: start colour, end colour, the band's share of
// the extent in percent, mode, and a reserved number (0). Bands follow one another from the
// start edge; a share of 0 gives a hard step; what the shares leave at the end takes the last
// band's end colour, and a band that begins beyond the end is not seen. The first band's mode
// gives the direction of the whole gradient: 0 top to bottom, 1 bottom to top, 2 left to
// right, 3 right to left; any other mode reads as 0. Colours are 24-bit values with red in
// the low byte.
//
// A section's fill is made of three shares: the gradient's (GRADIENTPERCENT,
// HOTGRADIENTPERCENT), the pattern's (IMAGEPERCENT, HOTIMAGEPERCENT; SkinPicture.h) and its
// COLOR (HOTCOLOR), which takes the rest. Shares above 100 together are scaled down to 100.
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
  enum class Direction { kDown, kUp, kRight, kLeft };

  std::vector<Band> bands;

  static SkinGradient Parse(std::string_view value);

  Direction Along() const;
  bool Vertical() const { return Along() == Direction::kDown || Along() == Direction::kUp; }
  // The colours of an extent of `length` pixels, from the start edge on, each taken at the
  // pixel's centre. Empty without bands or for a length below 1. Costs one step per pixel and
  // per band, however many bands there are.
  std::vector<uint32_t> Sample(int length) const;
};
