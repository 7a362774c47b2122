// Where the parts of a skinned window frame go, read once from the skin:
//  - the borders: the widths of the body section's border mask (FORM for forms, DIALOG for
//    dialogs and boxes), each 0 to 32 pixels; none without a border mask;
//  - the title bar: across the window's top, CAPTIONHEIGHT of GLOBALINFO high (16 to 64 pixels;
//    24 when the skin gives none), the top border included;
//  - the icon: BILEFT pixels right of the left border, 16 x 16, centred in the title bar;
//  - the title buttons, right to left from close: BIRIGHT pixels left of the right border,
//    BISPACE pixels between neighbours (negative: overlapping), each at its glyph's size; with
//    BIVALIGN 1 they hang from the window's top edge, otherwise they are centred in the title
//    bar.
// The contents margins of a framed window are the left, right and bottom borders and the title
// bar's height at the top; the client area lies inside them. GLOBALINFO's BORDERWIDTH,
// EXBORDER, FORMOFFSET and TITLEHEIGHT belong to the extended shadowed border around forms,
// which is not drawn (ExtendedBorders off).
#pragma once

#include <QMargins>
#include <string_view>

class BuiltSkin;

struct SkinFrameMetrics {
  static constexpr int kIconSize = 16;

  QMargins border;
  int titleHeight = 24;
  int iconLeft = 2;
  int buttonsRight = 0;
  int buttonSpace = 0;
  bool buttonsAtTop = false;

  static SkinFrameMetrics From(const BuiltSkin& skin, std::string_view bodySection);

  QMargins ContentsMargins() const {
    return {border.left(), titleHeight, border.right(), border.bottom()};
  }
};
