// SkinSectionLook: what painting one section of a built skin takes, derived once from its
// settings and images: the plain and the HOT keys' colours, transparency, fill shares,
// gradient bands and pattern pictures; the border mask's pictures cut into nine pieces; the
// glyphs of its "@" keys and its glows, each cut by state; and its font and fading flags.
// Values follow SkinPicture.h and SkinGradient.h. It keeps copies of the pixels it cut, not
// the skin.
//
// Hostile values are tamed here: a rectangle is clipped to its image and the pictures are cut
// from what is left; a picture with no pixels, a missing image or master bitmap, or a value
// not in the notation gives no picture; at most four pictures per value are cut; numbers are
// clamped (percentages to 0..100, FADINGITERATIONS to 1..100, glow margins to 0..256); and the
// pixels cut for a whole skin stay within the budget handed in, pictures beyond it being left
// out.
#pragma once

#include <QColor>
#include <QImage>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skin/SkinGradient.h"
#include "platform/skinpack/SkinNinePiece.h"
#include "platform/skinpack/SkinState.h"

class BuiltSkin;

struct SkinSectionLook {
  // The plain keys or the HOT ones, a HOT key the section lacks taking the plain key's value.
  struct Keys {
    QColor color;                     // COLOR; black when missing
    std::optional<QColor> fontColor;  // FONTCOLOR; none when missing or $FF00FF
    int transparency = 0;             // TRANSPARENCY of the fill, 0..100
    int gradientShare = 0;            // GRADIENTPERCENT as drawn: 0 without bands
    int patternShare = 0;             // IMAGEPERCENT as drawn: 0 without a pattern
    SkinGradient gradient;            // GRADIENTDATA
    std::vector<QImage> pattern;      // PATTERN's pictures
    int patternStates = 0;            // PATTERN's N
  };
  // A value's pictures by state (premultiplied ARGB), and the value's N.
  struct Pictures {
    std::vector<QImage> images;
    int states = 0;
    // The picture the state shows; null when there is none.
    const QImage* For(SkinState state) const;
  };
  // A glow: GLOW0 (or K GLOW0 of a glyph key K), its first picture ready to lay around a
  // control grown by margin on every side.
  struct Glow {
    std::string prefix;  // "" for the section's own glow, else the glyph key (BICONCLOSE)
    SkinNinePiece picture;
    int margin = 0;
  };
  struct Glyph {
    std::string key;  // upper case
    Pictures pictures;
  };

  std::string name;
  Keys plain;
  Keys hot;
  // BORDERSMASK by state: empty when the section has none.
  std::vector<SkinNinePiece> border;
  int borderStates = 0;
  bool centreDrawn = false;    // C bit 1
  bool stretchSides = true;    // S
  bool givesOwnFont = false;   // GIVEOWNFONT
  bool fadingEnabled = false;  // FADINGENABLED
  int fadingIterations = 1;    // FADINGITERATIONS
  std::vector<Glyph> glyphs;
  std::vector<Glow> glows;

  const Keys& KeysFor(SkinState state) const { return SkinUsesHotKeys(state) ? hot : plain; }
  // The border picture the state shows; null when there is none.
  const SkinNinePiece* BorderFor(SkinState state) const;
  // The pattern picture the state shows; null when there is none.
  const QImage* PatternFor(SkinState state) const;
  // Keys compared with ASCII case ignored; null when there is none.
  const Glyph* FindGlyph(std::string_view key) const;
  const Glow* FindGlow(std::string_view prefix) const;

  // budget: bytes still free for cut pixels; what this section cuts is taken from it.
  static SkinSectionLook Derive(const BuiltSkin& skin, const std::string& section, size_t& budget);
};
