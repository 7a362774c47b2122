// The skin's picture values: which pixels a key takes and how they are laid out. This is the
// one statement of the notation; the built-in skin's pictures are drawn to it, and the skin's
// painter draws from it.
//
// Rectangles address the master bitmap (MASTERBITMAP of GLOBALINFO): left, top, right,
// bottom, right and bottom exclusive, each written as four zero-padded digits after the
// value's first character. The rectangle holds `states` pictures of equal width side by side,
// in the order normal, hot (mouse over), pressed, disabled. A state beyond the pictures there
// are takes, when it is hot or pressed, the last picture there is, and when it is disabled,
// the normal one. Where a picture has "mask rows", the lower half of its rectangle is its
// mask, the upper half the picture: a mask pixel's grey level is the picture's transparency
// (black opaque, white fully transparent). Without mask rows the colour $FF00FF (fuchsia) is
// transparent.
//
//   "@L@T@R@B@N@K"                  glyph: N states; K 1 = keeps its colours when the skin's
//                                   hue is shifted (HueOffset, Saturation), 0 = follows it.
//                                   Drawn at its own size, centred in its place.
//   "^L^T^R^B^WL^WT^WR^WB^N^M^C^S"  border mask (BORDERSMASK, SLIDERMASK, ...): each picture
//                                   is cut into nine pieces by the border widths WL, WT, WR,
//                                   WB; N states; M 1 = mask rows; C centre: bit 1 set = the
//                                   centre piece is drawn too, laid over the section's fill
//                                   (colour, gradient, pattern), which shows through its
//                                   transparent pixels; 0 = only the borders are drawn; other
//                                   bits are not used. S 1 = sides and centre stretched,
//                                   0 = tiled.
//   "~L~T~R~B~N~K"                  pattern (PATTERN, HOTPATTERN): the picture stretched over
//                                   the whole area and mixed into the section's fill at
//                                   IMAGEPERCENT / HOTIMAGEPERCENT (the fill's shares are in
//                                   SkinGradient.h); N states, K as for "@".
//   "!NAME!N!M!D[!WL!WT!WR!WB]"     image entry NAME (upper case as written) instead of the
//                                   master bitmap: N states, M mask rows, D draw mode: 0 = at its
//                                   own size in the corner the key names (IMGTOPLEFT, ...),
//                                   3 = nine pieces by the four border widths that follow,
//                                   4 = stretched whole. Glows (GLOW0, BICON...GLOW0) cover the
//                                   control grown by the glow's margin on every side. Where the
//                                   key names no corner (a border mask, a pattern, a glow),
//                                   every mode but 3 stretches the picture whole; as a border
//                                   mask the picture is laid over the fill, sides stretched.
//
// Border masks and the fill: the fill lies under the border pieces and shows through their
// transparent pixels, except outside the control's shape. Outside are the transparent pixels
// (more than half transparent) of the border pieces that reach the picture's outer edge
// through such pixels, along a side whose border is wider than 0; neither fill nor picture is
// drawn there, so what lies behind the control shows, as at a rounded corner.
//
// "N/A", an empty value or one that does not follow its form is no picture. Numbers are plain
// decimals; a field that is missing reads as 0, except N, which reads as 1.
//
// Keys that take such values besides those named above: GLYPHMASK, a glyph centred on the
// control (arrows, grips); SLIDERCHANNEL, SLIDERMASK, SLIDERVMASK, TICKHORZ, TICKVERT, a track
// bar's channel, its thumbs (horizontal, vertical) and tick marks; IMGTOPLEFT, IMGBTMLEFT,
// pictures in that corner. Other keys: a key beginning with HOT that a section lacks takes the
// value of the key without HOT; a missing number (TRANSPARENCY, GRADIENTPERCENT, ...) is 0;
// TRANSPARENCY (HOTTRANSPARENCY) is the fill's transparency in percent, 100 = the fill is not
// drawn and what lies behind shows, the border pictures being drawn as they are; GIVEOWNFONT
// "TRUE" hands the section's FONTCOLOR to transparent controls on it, a FONTCOLOR of $FF00FF
// being no colour; GLOW not 0 makes the section glow while hot, with the picture GLOW0 and
// the margin GLOWMARGIN, and a glyph key K of GLOBALINFO glows by KGLOW, KGLOW0 and
// KGLOWMARGIN alike (BICONCLOSEGLOW, ...); FADINGENABLED "TRUE" fades its controls from state
// to state in FADINGITERATIONS steps; LRGN is the corner radius in pixels of the control's
// window region; AGRADIENTDATA the gradient of the active state (the selected tab, the focused
// box), in the form of SkinGradient.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SkinPicture {
  enum class Kind { kGlyph, kBorderMask, kPattern, kImage };

  Kind kind = Kind::kGlyph;
  std::string image;  // kImage: the entry's name as written; otherwise empty (the master bitmap)
  int left = 0, top = 0, right = 0, bottom = 0;  // in the master bitmap; kImage: all 0
  int states = 1;
  bool keepsHue = false;                                                 // kGlyph, kPattern
  bool maskRows = false;                                                 // kBorderMask, kImage
  int centre = 0;                                                        // kBorderMask
  bool stretchSides = false;                                             // kBorderMask
  int drawMode = 0;                                                      // kImage
  int borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;  // kBorderMask, kImage

  static std::optional<SkinPicture> Parse(std::string_view value);
};
