/*
 * Paints the built-in skin's small controls from a table of painters and lays them where the
 * settings' values say. PaintMasterBitmap walks the table, parses the value under each piece's
 * section and key, checks the rectangle and hands it to Place, which splits it into one cell per
 * state and calls the piece's painter for each. Painters know only the state and the cell size;
 * turning their alpha into fuchsia keying or a grey mask is left to Place. A second pass then
 * checks the other way, from the settings' values to the painted rectangles, so the table and the
 * settings must change together.
 */
#include "tools/makeskin/MasterBitmap.h"

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/skin/SkinPicture.h"
#include "tools/makeskin/Palette.h"

using namespace palette;

namespace {

// The size must match the Master.bmp entry in main.cpp, which also fixes the byte count: a row of
// 561 pixels takes 1683 bytes, padded to 1684, and 71 such rows with 54 header bytes and 2 at the
// end make 119620.
constexpr int kWidth = 561;
constexpr int kHeight = 71;

// The values are positions: Place counts the pictures of a rectangle from the left and passes that
// number as the state. A fourth picture, state 3, would match none of these and get a mixture,
// such as TitleButton's pressed colours under the glass of the normal look.
enum State { kNormal = 0, kHot = 1, kPressed = 2 };

using Painter = std::function<Canvas(int state, int width, int height)>;

// Section and key are looked up in the settings, so they must name a value there that addresses a
// rectangle. The painter must return a canvas of the size it is asked for, since Place reads each
// pixel of the cell. Where the picture has mask rows, the matte is the colour stored under fully
// clear pixels.
struct Piece {
  const char* section;
  const char* key;
  Rgba matte;  // what keyed edges are blended with
  Painter paint;
};

// --- shared looks -------------------------------------------------------------------------

// The body of a title-bar button in its state; `close` gives the red hot and pressed looks.
Canvas TitleButton(int state, int w, int h, bool close) {
  Canvas c(w, h);
  Sdf body = shape::RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, 3);
  Rgba top, bottom, edge;
  // Normal is tested before `close`, so a close button at rest looks like the others and turns red
  // only when hot or pressed.
  if (state == kNormal) {
    top = WithAlpha(kWhite, 0.95f), bottom = kLight, edge = kMid;
  } else if (close) {
    top = state == kHot ? Rgb(242, 128, 108) : Rgb(190, 50, 38);
    bottom = state == kHot ? Rgb(200, 52, 40) : Rgb(140, 28, 20);
    edge = Rgb(130, 34, 26);
  } else {
    top = state == kHot ? Rgb(232, 248, 255) : kSapphire;
    bottom = state == kHot ? Rgb(120, 205, 240) : Rgb(60, 112, 152);
    edge = state == kHot ? kSapphire : kDark;
  }
  c.Fill(body, paint::Vertical(0, top, static_cast<float>(h), bottom));
  // Glass: the upper half a little lighter.
  c.Fill(shape::RoundRect(1.5f, 1.5f, w - 1.5f, h / 2.0f, 2), kWhite,
         state == kPressed ? 0.12f : 0.35f);
  c.Fill(shape::InnerOutline(body, 1), edge);
  // Lies one pixel inside the edge, over the rim of the glass, and is dimmed together with it when
  // pressed so that the button looks sunk.
  c.Fill(shape::InnerOutline(shape::Inset(body, 1), 1), kWhite, state == kPressed ? 0.15f : 0.55f);
  return c;
}

// White needs a darker ground, which the red and the pressed bodies give. The plain hot body is
// pale, so its glyph is navy. Normal has to be tested first, or a close button at rest would get a
// white glyph on a light body.
Rgba GlyphColor(int state, bool close) {
  if (state == kNormal) return kGlyph;
  if (close || state == kPressed) return kWhite;
  return kNavy;
}

enum class Glyph { kClose, kMaximize, kRestore, kMinimize };

// Builds the glyph in a square of side s centred on cx, cy. The strokes of the cross grow with s,
// while the bars and frames keep fixed widths such as 2.2 and 1.1, so they weigh the same in large
// and small buttons.
Sdf GlyphShape(Glyph glyph, float cx, float cy, float s) {
  const float half = s / 2;
  switch (glyph) {
    case Glyph::kClose:
      return shape::Union(shape::Line(cx - half, cy - half, cx + half, cy + half, s / 4.5f),
                          shape::Line(cx - half, cy + half, cx + half, cy - half, s / 4.5f));
    case Glyph::kMinimize:
      return shape::RoundRect(cx - half, cy + half - 2.2f, cx + half, cy + half, 0.6f);
    case Glyph::kMaximize: {
      Sdf frame = shape::RoundRect(cx - half, cy - half, cx + half, cy + half, 0.8f);
      return shape::Union(
          shape::InnerOutline(frame, 1.1f),
          shape::RoundRect(cx - half, cy - half, cx + half, cy - half + 2.2f, 0.6f));
    }
    case Glyph::kRestore: {
      // Both windows are squares of side s - q, set apart by q up and to the right: for s = 9, q
      // is 2.52 and each side is 6.48.
      float q = s * 0.28f;
      Sdf back = shape::RoundRect(cx - half + q, cy - half, cx + half, cy + half - q, 0.6f);
      Sdf front = shape::RoundRect(cx - half, cy - half + q, cx + half - q, cy + half, 0.6f);
      // The front window is cut out of the back one's outline, so that the back's lines do not
      // show through the front's empty middle.
      Sdf backLine = shape::Subtract(shape::InnerOutline(back, 1.1f), front);
      return shape::Union(backLine,
                          shape::Union(shape::InnerOutline(front, 1.1f),
                                       shape::RoundRect(cx - half, cy - half + q, cx + half - q,
                                                        cy - half + q + 2, 0.5f)));
    }
  }
  // Reached only when `glyph` holds none of the listed values; a circle of radius 0 serves as the
  // empty shape.
  return shape::Circle(0, 0, 0);
}

// The closure copies the glyph, size and flag. It has to, because the painter is kept in the
// static table long after this call has returned.
Painter TitleIcon(Glyph glyph, float size, bool close) {
  return [=](int state, int w, int h) {
    Canvas c = TitleButton(state, w, h, close);
    c.Fill(GlyphShape(glyph, w / 2.0f, h / 2.0f, size), GlyphColor(state, close));
    return c;
  };
}

// A box or radio button's fill and edge in its state.
void ToggleLook(int state, Rgba& top, Rgba& bottom, Rgba& edge) {
  // Radio, Box and Thumb share these colours, so a change here alters them all. The top stays
  // white until pressed, while the lower colour deepens with each state.
  top = state == kPressed ? kLight : kWhite;
  bottom = state == kNormal ? kIce : (state == kHot ? kSky : Rgb(150, 205, 228));
  edge = state == kNormal ? kOutline : (state == kHot ? kSapphire : kDark);
}

Painter Radio(bool checked) {
  return [=](int state, int w, int h) {
    Canvas c(w, h);
    // The shorter side sets the radius, less half a pixel so that the disc keeps off the cell's
    // border: a 13 x 13 cell gives radius 6 around 6.5, 6.5.
    float cx = w / 2.0f, cy = h / 2.0f, r = std::min(w, h) / 2.0f - 0.5f;
    Rgba top, bottom, edge;
    ToggleLook(state, top, bottom, edge);
    Sdf disc = shape::Circle(cx, cy, r);
    c.Fill(disc, paint::Vertical(cy - r, top, cy + r, bottom));
    c.Fill(shape::InnerOutline(disc, 1), edge);
    if (state == kHot) c.Fill(shape::InnerOutline(shape::Inset(disc, 1), 1), kVivid, 0.45f);
    if (checked) {
      // The dot scales with the disc: for r = 6, d is 2.7. Its highlight is 0.945 in radius and
      // sits up and to the left of the centre.
      float d = r * 0.45f;
      c.Fill(shape::Circle(cx, cy, d), paint::Vertical(cy - d, kSapphire, cy + d, kNavy));
      c.Fill(shape::Circle(cx - d * 0.35f, cy - d * 0.35f, d * 0.35f), kWhite, 0.6f);
    }
    return c;
  };
}

// Two strokes in a square of side s with its top left at x0, y0. They share an end point, so they
// join without a gap: for s = 10 at 0, 0 the mark runs from 1.5, 5 through 4, 7.5 to 8.5, 2.
Sdf CheckMark(float x0, float y0, float s) {
  return shape::Union(
      shape::Line(x0 + 0.15f * s, y0 + 0.5f * s, x0 + 0.4f * s, y0 + 0.75f * s, s * 0.17f),
      shape::Line(x0 + 0.4f * s, y0 + 0.75f * s, x0 + 0.85f * s, y0 + 0.2f * s, s * 0.17f));
}

enum class Mark { kNone, kCheck, kGrayed };

// The SMALL pieces pass an inset of 1.5 instead of 0.5, which leaves one more clear pixel on each
// side and shrinks the mark along with the box.
Painter Box(Mark mark, float inset) {
  return [=](int state, int w, int h) {
    Canvas c(w, h);
    Rgba top, bottom, edge;
    ToggleLook(state, top, bottom, edge);
    Sdf box = shape::RoundRect(inset, inset, w - inset, h - inset, 2.5f);
    c.Fill(box, paint::Vertical(inset, top, h - inset, bottom));
    c.Fill(shape::InnerOutline(box, 1), edge);
    if (state == kHot) c.Fill(shape::InnerOutline(shape::Inset(box, 1), 1), kVivid, 0.45f);
    // The mark is sized by the width alone, so the cell should be square for a check mark to sit
    // in the middle.
    float s = w - 2 * inset;
    if (mark == Mark::kCheck) c.Fill(CheckMark(inset, inset, s), kNavy);
    if (mark == Mark::kGrayed) {
      // For a box of side 12, q is 3.24 and the inner square is 5.52 wide.
      float q = s * 0.27f;
      c.Fill(shape::RoundRect(inset + q, inset + q, w - inset - q, h - inset - q, 1), kSapphire,
             0.85f);
    }
    return c;
  };
}

// A frame cut into nine pieces: rounded outline, optional second line inside, inside empty.
Canvas Frame(int w, int h, float radius, Rgba edge, Rgba inner, float innerAlpha) {
  // The box reaches the cell's borders, without the half pixel that TitleButton and Radio leave,
  // so the outline lies on the outermost pixels. With innerAlpha 0 the inner colour goes unused;
  // PANEL and PANEL_LOW pass 0 and draw their own second line.
  Canvas c(w, h);
  Sdf box = shape::RoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), radius);
  c.Fill(shape::InnerOutline(box, 1), edge);
  if (innerAlpha > 0) c.Fill(shape::InnerOutline(shape::Inset(box, 1), 1), inner, innerAlpha);
  return c;
}

// Ignores the state, so a value with several pictures would get the same one in each.
Painter Solid(Rgba color) {
  return [=](int, int w, int h) { return Canvas(w, h, color); };
}

// A horizontal light profile: `middle` at the centre, `edge` at both ends.
Painter Profile(Rgba middle, Rgba edge, float centre) {
  return [=](int, int w, int h) {
    Canvas c(w, h);
    for (int x = 0; x < w; ++x) {
      float t = (x + 0.5f) / w;
      // d is 0 at the centre and rises to 1 at either end, even when the centre is off the middle.
      // Squaring it keeps the light broad: with centre 0.3, a pixel at t = 0.15 has d = 0.5 and is
      // only a quarter of the way to `edge`.
      float d = t < centre ? (centre - t) / centre : (t - centre) / (1 - centre);
      Rgba color = Mix(middle, edge, d * d);
      for (int y = 0; y < h; ++y) c.At(x, y) = color;
    }
    return c;
  };
}

// Each point is the top left of a 2 x 2 dark dot with a white one shifted a pixel down and right,
// 3 x 3 together. The white goes first; drawn second it would cover part of the dark dot.
Canvas Dots(int w, int h, const std::vector<std::pair<int, int>>& at) {
  Canvas c(w, h);
  for (auto [x, y] : at) {
    c.Fill(shape::RoundRect(x + 1.0f, y + 1.0f, x + 3.0f, y + 3.0f, 0.3f), kWhite);
    c.Fill(shape::RoundRect(static_cast<float>(x), static_cast<float>(y), x + 2.0f, y + 2.0f, 0.3f),
           kOutline);
  }
  return c;
}

Canvas Triangle(int w, int h, Rgba color) {
  // Pointing right; the others are turned from it.
  Canvas c(w, h);
  // The triangle keeps its size, 4 wide and 6.4 high, whatever the cell measures; only its
  // position follows the cell.
  float cx = w / 2.0f, cy = h / 2.0f;
  c.Fill(shape::Polygon({{cx - 1.8f, cy - 3.2f}, {cx + 2.2f, cy}, {cx - 1.8f, cy + 3.2f}}), color);
  return c;
}

Rgba ArrowColor(int state) {
  return state == kNormal ? Rgb(60, 100, 135) : (state == kHot ? kNavy : Rgb(16, 48, 96));
}

enum class Turn { kNone, kQuarter, kHalf, kThreeQuarters, kMirrorX, kMirrorY };

// Each further Rotated call adds a quarter turn. The table counts on the turn being clockwise: it
// gives kQuarter to SCROLLBTNBOTTOM, whose triangle is painted pointing right.
Canvas Turned(const Canvas& c, Turn turn) {
  switch (turn) {
    case Turn::kNone:
      return c;
    case Turn::kQuarter:
      return c.Rotated();
    case Turn::kHalf:
      return c.Rotated().Rotated();
    case Turn::kThreeQuarters:
      return c.Rotated().Rotated().Rotated();
    case Turn::kMirrorX:
      return c.MirroredX();
    case Turn::kMirrorY:
      return c.MirroredY();
  }
  return c;
}

// Painted upright at the size before the turn, then turned into place.
Painter TurnedPainter(Painter upright, Turn turn) {
  return [=](int state, int w, int h) {
    // A quarter turn swaps width and height, so the art is ordered with its sides exchanged: for a
    // 20 x 60 cell the upright painter gets 60 x 20, and the turned canvas is 20 x 60 again, as
    // Place needs. Half turns and mirrors keep the size.
    bool sideways = turn == Turn::kQuarter || turn == Turn::kThreeQuarters;
    return Turned(upright(state, sideways ? h : w, sideways ? w : h), turn);
  };
}

// A scroll bar's thumb or button: a rounded edge, darker as it gets hot and pressed.
Painter ScrollPart(Rgba normalEdge, float innerAlpha) {
  return [=](int state, int w, int h) {
    Canvas c(w, h);
    // Set one pixel in from the cell, which leaves a clear rim around the part.
    Sdf box = shape::RoundRect(1, 1, w - 1.0f, h - 1.0f, 3);
    c.Fill(shape::InnerOutline(box, 1),
           state == kNormal ? normalEdge : (state == kHot ? kSapphire : kDark));
    c.Fill(shape::InnerOutline(shape::Inset(box, 1), 1), kWhite, innerAlpha);
    return c;
  };
}

Painter Arrow(Turn turn) {
  return TurnedPainter([](int state, int w, int h) { return Triangle(w, h, ArrowColor(state)); },
                       turn);
}

// A tab standing on a page below it: rounded top, the page's edge along the bottom unless it
// is the selected tab, which opens into the page.
Canvas TopTab(int state, int w, int h) {
  Canvas c(w, h);
  // Six pixels taller than the cell, more than the corner radius of 4, so the lower corners and
  // the bottom outline fall below the canvas and the sides run straight down to the last row.
  Sdf tab = shape::RoundRect(0, 0, static_cast<float>(w), h + 6.0f, 4);
  Rgba edge = state == kHot ? kSapphire : kOutline;
  c.Fill(shape::InnerOutline(tab, 1), edge);
  c.Fill(shape::InnerOutline(shape::Inset(tab, 1), 1), kWhite, 0.7f);
  if (state != kNormal) {
    Rgba accent = state == kHot ? kVivid : kSapphire;
    // The accent stops two columns short at each side to keep off the rounded corners.
    for (int x = 2; x < w - 2; ++x) {
      c.Blend(x, 1, accent, 1);
      c.Blend(x, 2, accent, 0.8f);
    }
  }
  // Replaces what the fills left in the last row, so it must come after them.
  for (int x = 0; x < w; ++x) c.At(x, h - 1) = state == kPressed ? Rgba{} : WithAlpha(kOutline, 1);
  // Emptying the row also removed the feet of the side lines; these two pixels put them back so
  // that the sides meet the page's edge.
  if (state == kPressed) {
    c.At(0, h - 1) = kOutline;
    c.At(w - 1, h - 1) = kOutline;
  }
  return c;
}

Canvas Thumb(int state, int w, int h) {
  // Pointing down; the vertical track's thumb is turned from it.
  Canvas c(w, h);
  Rgba top, bottom, edge;
  ToggleLook(state, top, bottom, edge);
  if (state == kHot) bottom = Rgb(130, 215, 245);
  // The shoulder, where the sides turn in towards the tip, lies half the width above it, for a
  // slope of about 45 degrees: an 11 x 20 thumb has its tip at 19 and its shoulder at 13.5. The
  // cell must be higher than half its width plus 2, or the shoulder would rise past the top at 1.
  float r = w - 1.0f, tip = h - 1.0f, shoulder = h - w / 2.0f - 1;
  Sdf body = shape::Polygon({{1, 1}, {r, 1}, {r, shoulder}, {w / 2.0f, tip}, {1, shoulder}});
  c.Fill(body, paint::Horizontal(1, top, r, bottom));
  c.Fill(shape::InnerOutline(body, 1), edge);
  c.Fill(shape::InnerOutline(shape::Inset(body, 1), 1), kWhite, 0.6f);
  return c;
}

// Built on the first call and then kept. The order decides only which of two overlapping pieces
// the error names. A rectangle that several keys share is listed once, since a second piece on it
// would count as an overlap; the other keys are covered by the last check in PaintMasterBitmap.
const std::vector<Piece>& Pieces() {
  static const std::vector<Piece> pieces = {
      {"GLOBALINFO", "BICONCLOSE", kTitle, TitleIcon(Glyph::kClose, 8, true)},
      {"GLOBALINFO", "BICONMAX", kTitle, TitleIcon(Glyph::kMaximize, 9, false)},
      {"GLOBALINFO", "BICONNORM", kTitle, TitleIcon(Glyph::kRestore, 9, false)},
      {"GLOBALINFO", "BICONMIN", kTitle, TitleIcon(Glyph::kMinimize, 9, false)},
      {"GLOBALINFO", "SICONCLOSE", kTitle, TitleIcon(Glyph::kClose, 6, true)},
      {"GLOBALINFO", "SICONMAX", kTitle, TitleIcon(Glyph::kMaximize, 7, false)},
      {"GLOBALINFO", "SICONNORM", kTitle, TitleIcon(Glyph::kRestore, 7, false)},
      {"GLOBALINFO", "SICONMIN", kTitle, TitleIcon(Glyph::kMinimize, 7, false)},
      {"GLOBALINFO", "TITLEBUTTON", kTitle,
       [](int state, int w, int h) { return TitleButton(state, w, h, false); }},
      {"GLOBALINFO", "RADIOUNCHECKED", kBody, Radio(false)},
      {"GLOBALINFO", "RADIOCHECKED", kBody, Radio(true)},
      {"GLOBALINFO", "BOXUNCHECKED", kBody, Box(Mark::kNone, 0.5f)},
      {"GLOBALINFO", "BOXCHECKED", kBody, Box(Mark::kCheck, 0.5f)},
      {"GLOBALINFO", "BOXGRAYED", kBody, Box(Mark::kGrayed, 0.5f)},
      {"GLOBALINFO", "SMALLUNCHECKED", kWhite, Box(Mark::kNone, 1.5f)},
      {"GLOBALINFO", "SMALLCHECKED", kWhite, Box(Mark::kCheck, 1.5f)},
      {"GLOBALINFO", "SMALLGRAYED", kWhite, Box(Mark::kGrayed, 1.5f)},
      {"GLOBALINFO", "GRIPIMAGE", kBody,
       [](int, int w, int h) {
         // A triangle of dots 4 pixels apart, filling the lower right corner. The furthest dots
         // end at 15 with their light, so the cell needs 15 x 15 pixels to hold them.
         return Dots(w, h, {{12, 12}, {8, 12}, {12, 8}, {4, 12}, {8, 8}, {12, 4}});
       }},
      {"GLOBALINFO", "CHECK", kWhite,
       [](int state, int w, int h) {
         Canvas c(w, h);
         // Leaves a pixel at each side and centres the square in the height: a 13 x 15 cell gives
         // s = 11 and a top of 2.
         float s = w - 2.0f;
         c.Fill(CheckMark(1, (h - s) / 2, s), state == kHot ? kDark : kNavy);
         return c;
       }},
      // Frames only: the section's fill shows through the centre (FORM's colour, DIALOG's
      // gradient, EDIT's white).
      {"FORM", "BORDERSMASK", kBody,
       [](int, int w, int h) {
         Canvas c(w, h);
         Sdf box = shape::RoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), 3);
         // Three nested lines, each inset by one more pixel, make a border 3 pixels deep.
         c.Fill(shape::InnerOutline(box, 1), kFrame);
         c.Fill(shape::InnerOutline(shape::Inset(box, 1), 1), kWhite, 0.8f);
         c.Fill(shape::InnerOutline(shape::Inset(box, 2), 1), kSky, 0.7f);
         return c;
       }},
      {"EDIT", "BORDERSMASK", kBody,
       [](int, int w, int h) {
         Canvas c(w, h);
         Sdf box = shape::RoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), 2);
         c.Fill(shape::InnerOutline(box, 1), kMid);
         c.Fill(shape::InnerOutline(shape::Inset(box, 1), 1), kTint);
         return c;
       }},
      {"STATUSBAR", "BORDERSMASK", kBody,
       [](int, int w, int h) {
         Canvas c(w, h);
         for (int x = 0; x < w; ++x) c.At(x, 0) = kBorder;
         return c;
       }},
      {"FORMTITLE", "BORDERSMASK", kTitle,
       [](int, int w, int h) {
         Canvas c(w, h);
         // Taller than the cell by 8, as TopTab does with 6, so that the outline stays open at the
         // bottom.
         Sdf top = shape::RoundRect(0, 0, static_cast<float>(w), h + 8.0f, 5);
         c.Fill(shape::InnerOutline(top, 1), kFrame);
         c.Fill(shape::InnerOutline(shape::Inset(top, 1), 1), kWhite, 0.85f);
         return c;
       }},
      {"FORMTITLE", "HOTPATTERN", kWhite, Profile(kWhite, kSky, 0.3f)},
      {"BUTTON", "BORDERSMASK", kWhite,
       [](int state, int w, int h) {
         Canvas c(w, h);
         Sdf box = shape::RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, 4);
         Rgba edge = state == kNormal ? kOutline : (state == kHot ? kSapphire : kDark);
         c.Fill(shape::InnerOutline(box, 1), edge);
         if (state == kPressed) {
           // Pressed trades the light line for a dark band that reads as a shadow inside the edge.
           c.Fill(shape::InnerOutline(shape::Inset(box, 1), 2), kDark, 0.25f);
         } else {
           c.Fill(shape::InnerOutline(shape::Inset(box, 1), 1), kWhite, 0.85f);
           if (state == kHot) c.Fill(shape::InnerOutline(shape::Inset(box, 2), 2), kVivid, 0.3f);
         }
         return c;
       }},
      {"BUTTON", "PATTERN", kWhite, Profile(kWhite, kLight, 0.5f)},
      {"BUTTON", "HOTPATTERN", kWhite, Profile(Rgb(240, 252, 255), kVivid, 0.5f)},
      {"DIVIDER", "BORDERSMASK", kBody,
       [](int, int w, int h) {
         Canvas c(w, h);
         for (int x = 0; x < w; ++x) {
           // Softens the two ends of the line. At 0.6 they stay above the 0.5 below which Place
           // would turn a keyed pixel to fuchsia.
           float a = (x == 0 || x == w - 1) ? 0.6f : 1.0f;
           c.At(x, 0) = WithAlpha(kBorder, a);
           for (int y = 1; y < h; ++y) c.At(x, y) = WithAlpha(kWhite, a);
         }
         return c;
       }},
      {"DIVIDERV", "BORDERSMASK", kBody,
       [](int, int w, int h) {
         Canvas c(w, h);
         for (int y = 0; y < h; ++y) {
           float a = (y == 0 || y == h - 1) ? 0.6f : 1.0f;
           c.At(0, y) = WithAlpha(kBorder, a);
           for (int x = 1; x < w; ++x) c.At(x, y) = WithAlpha(kWhite, a);
         }
         return c;
       }},
      {"GRIPH", "GLYPHMASK", kBody,
       [](int, int w, int h) {
         return Dots(w, h, {{1, 0}, {5, 0}, {9, 0}});
       }},
      {"GRIPV", "GLYPHMASK", kBody,
       [](int, int w, int h) {
         return Dots(w, h, {{0, 1}, {0, 5}, {0, 9}});
       }},
      {"GROUPBOX", "BORDERSMASK", kBody,
       [](int, int w, int h) { return Frame(w, h, 2.5f, kMid, kWhite, 0.8f); }},
      {"PANEL", "BORDERSMASK", kBody,
       [](int, int w, int h) {
         Canvas c = Frame(w, h, 1.5f, kBorder, kWhite, 0);
         // Light above and left, darker below and right, makes the panel look raised. The columns
         // run from row 2 to h - 3 because the rows already hold the corners, which would
         // otherwise be blended twice.
         for (int i = 1; i < w - 1; ++i)
           c.Blend(i, 1, kWhite, 0.9f), c.Blend(i, h - 2, kLight, 0.9f);
         for (int j = 2; j < h - 2; ++j)
           c.Blend(1, j, kWhite, 0.9f), c.Blend(w - 2, j, kLight, 0.9f);
         return c;
       }},
      {"PANEL_LOW", "BORDERSMASK", kBody,
       [](int, int w, int h) {
         Canvas c = Frame(w, h, 1.5f, kMid, kWhite, 0);
         // The same lines with the light reversed, so that the panel looks sunk.
         for (int i = 1; i < w - 1; ++i) c.Blend(i, 1, kMid, 0.5f), c.Blend(i, h - 2, kWhite, 0.9f);
         for (int j = 2; j < h - 2; ++j) c.Blend(1, j, kMid, 0.5f), c.Blend(w - 2, j, kWhite, 0.9f);
         return c;
       }},
      {"TABCONTROL", "BORDERSMASK", kBody,
       [](int, int w, int h) { return Frame(w, h, 1.5f, kOutline, kWhite, 0.7f); }},
      {"COLHEADER", "BORDERSMASK", kIce,
       [](int state, int w, int h) {
         Canvas c(w, h);
         for (int x = 0; x < w; ++x) {
           c.At(x, 0) = state == kPressed ? WithAlpha(kMid, 0.6f) : kWhite;
           c.At(x, h - 1) = state == kHot ? kVivid : (state == kPressed ? kSapphire : kBorder);
           if (state == kHot) c.At(x, h - 2) = WithAlpha(kVivid, 0.6f);
         }
         // Runs after the rows, so in the last column the border colour replaces the hot line at h
         // - 2; rows 0 and h - 1 keep their own colours.
         for (int y = 1; y < h - 1; ++y) c.At(w - 1, y) = kBorder;
         return c;
       }},
      {"MENUITEM", "BORDERSMASK", kWhite,
       [](int state, int w, int h) {
         // At rest the item has no border, and the empty canvas becomes a fully clear picture.
         if (state == kNormal) return Canvas(w, h);
         return Frame(w, h, 2, state == kHot ? kSapphire : kDark, kWhite, 0.6f);
       }},
      {"TOOLBUTTON", "BORDERSMASK", kBody,
       [](int state, int w, int h) {
         if (state == kNormal) return Canvas(w, h);
         return Frame(w, h, 2, state == kHot ? kOutline : kDark, state == kHot ? kWhite : kMid,
                      state == kHot ? 0.8f : 0.5f);
       }},
      {"HINT", "BORDERSMASK", kWhite,
       [](int, int w, int h) { return Frame(w, h, 3, kSapphire, kWhite, 0.9f); }},
      {"SCROLLSLIDERH", "BORDERSMASK", kIce, ScrollPart(kMid, 0.8f)},
      {"SCROLLSLIDERV", "BORDERSMASK", kIce, ScrollPart(kMid, 0.8f)},
      {"SCROLLBTNBOTTOM", "BORDERSMASK", kIce, ScrollPart(kBorder, 0.6f)},
      {"SCROLLBTNRIGHT", "GLYPHMASK", kIce, Arrow(Turn::kNone)},
      {"SCROLLBTNLEFT", "GLYPHMASK", kIce, Arrow(Turn::kMirrorX)},
      {"SCROLLBTNBOTTOM", "GLYPHMASK", kIce, Arrow(Turn::kQuarter)},
      {"SCROLLBTNTOP", "GLYPHMASK", kIce, Arrow(Turn::kThreeQuarters)},
      {"SCROLLBAR2H", "BORDERSMASK", kTint,
       [](int state, int w, int h) {
         return Frame(w, h, 3, state == kNormal ? Rgb(200, 228, 238) : kMid, kWhite, 0);
       }},
      {"SCROLLBAR1V", "BORDERSMASK", kTint,
       [](int state, int w, int h) {
         return Frame(w, h, 3, state == kNormal ? Rgb(200, 228, 238) : kMid, kWhite, 0);
       }},
      {"TRACKBAR", "SLIDERCHANNEL", kBody,
       [](int, int w, int h) {
         Canvas c(w, h);
         Sdf groove = shape::RoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), 2.5f);
         c.Fill(groove, kTint);
         c.Fill(shape::InnerOutline(groove, 1), kMid);
         return c;
       }},
      {"TRACKBAR", "SLIDERMASK", kBody, Thumb},
      {"TRACKBAR", "SLIDERVMASK", kBody, TurnedPainter(Thumb, Turn::kThreeQuarters)},
      {"TRACKBAR", "TICKHORZ", kBody, Solid(kOutline)},
      {"TRACKBAR", "TICKVERT", kBody, Solid(kOutline)},
      {"PROGRESSH", "BORDERSMASK", kSapphire,
       [](int, int w, int h) { return Frame(w, h, 3, kDark, kWhite, 0.5f); }},
      {"PROGRESSV", "BORDERSMASK", kSapphire,
       [](int, int w, int h) { return Frame(w, h, 3, kDark, kWhite, 0.5f); }},
      {"GAUGE", "BORDERSMASK", kWhite,
       [](int, int w, int h) { return Frame(w, h, 3, kMid, Rgb(200, 225, 235), 0.8f); }},
      {"TABTOP", "BORDERSMASK", kIce, TopTab},
      {"TABBOTTOM", "BORDERSMASK", kIce, TurnedPainter(TopTab, Turn::kMirrorY)},
      {"TABRIGHT", "BORDERSMASK", kIce, TurnedPainter(TopTab, Turn::kQuarter)},
      {"TABLEFT", "BORDERSMASK", kIce, TurnedPainter(TopTab, Turn::kThreeQuarters)},
  };
  return pieces;
}

using Rect = std::tuple<int, int, int, int>;

// Lays the pictures of one value into the master bitmap.
void Place(Canvas& master, const SkinPicture& picture, const Piece& piece) {
  const int width = picture.right - picture.left;
  const int fullHeight = picture.bottom - picture.top;
  // The states stand side by side and must split the width evenly: 54 pixels with 3 states give
  // cells of 18. With a remainder the pictures would drift from where the skin looks for them. The
  // state count is the divisor here, so it must not be zero.
  if (width % picture.states != 0 || (picture.maskRows && fullHeight % 2 != 0)) {
    throw std::runtime_error(std::string(piece.section) + "." + piece.key +
                             ": rectangle does not divide into its pictures");
  }
  const int w = width / picture.states;
  const int h = picture.maskRows ? fullHeight / 2 : fullHeight;
  for (int state = 0; state < picture.states; ++state) {
    Canvas art = piece.paint(state, w, h);
    int x0 = picture.left + state * w;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Rgba& p = art.At(x, y);
        if (picture.maskRows) {
          // Colour as drawn where it shows; the mask below says how much shows.
          Rgba color = p.a > 0 ? WithAlpha(p, 1) : piece.matte;
          master.At(x0 + x, picture.top + y) = color;
          // White means clear: an alpha of 0.75 gives a grey of 0.25. The colour above is stored
          // unmixed because the mask does the blending; mixing in the matte as well would fade the
          // edges twice.
          float grey = 1 - p.a;
          master.At(x0 + x, picture.top + h + y) = Rgba{grey, grey, grey, 1};
        } else {
          // A keyed pixel is either shown or not. Below half alpha it becomes fuchsia; from 0.5 up
          // it is mixed with the matte and made opaque, so 0.6 gives 60 percent art and 40 percent
          // matte. A matte far from the colour behind the control would leave a visible fringe.
          master.At(x0 + x, picture.top + y) =
              p.a < 0.5f ? kFuchsia : WithAlpha(Mix(piece.matte, WithAlpha(p, 1), p.a), 1);
        }
      }
    }
  }
}

}  // namespace

Canvas PaintMasterBitmap(const TMemIniFile& settings) {
  // Starting from fuchsia leaves the gaps between pictures in the key colour.
  Canvas master(kWidth, kHeight, kFuchsia);
  std::set<Rect> painted;
  for (const Piece& piece : Pieces()) {
    std::optional<SkinPicture> picture =
        SkinPicture::Parse(settings.ReadString(piece.section, piece.key, ""));
    // A value that gives no picture, or one that names an image of its own, leaves the piece
    // without a place, so the run stops instead of dropping the art.
    if (!picture || picture->kind == SkinPicture::Kind::kImage) {
      throw std::runtime_error(std::string(piece.section) + "." + piece.key +
                               " addresses no rectangle of the master bitmap");
    }
    Rect rect{picture->left, picture->top, picture->right, picture->bottom};
    // Right and bottom are the first column and row past the rectangle, so 561 and 71 themselves
    // are allowed.
    if (picture->right > kWidth || picture->bottom > kHeight) {
      throw std::runtime_error(std::string(piece.section) + "." + piece.key +
                               " lies outside the master bitmap");
    }
    for (const Rect& other : painted) {
      auto [l, t, r, b] = other;
      // The edges are half open, so neighbours may touch: 0 to 18 and 18 to 36 share no pixel, as
      // 18 < 18 fails. Two pieces on one non-empty rectangle do count as overlapping.
      if (picture->left < r && l < picture->right && picture->top < b && t < picture->bottom) {
        throw std::runtime_error(std::string(piece.section) + "." + piece.key +
                                 " overlaps another picture");
      }
    }
    painted.insert(rect);
    Place(master, *picture, piece);
  }
  // Every rectangle the settings address must hold a painted picture.
  for (const std::string& section : settings.Sections()) {
    for (const std::string& key : settings.ReadSection(section)) {
      std::optional<SkinPicture> picture =
          SkinPicture::Parse(settings.ReadString(section, key, ""));
      // Values that are not pictures, and images outside the master bitmap, need no painting.
      if (!picture || picture->kind == SkinPicture::Kind::kImage) continue;
      // All four edges must equal those of a painted piece; a value addressing just part of one is
      // refused too. State count and mask rows are not compared, so keys sharing a rectangle must
      // agree on them in the settings.
      if (!painted.count(Rect{picture->left, picture->top, picture->right, picture->bottom})) {
        throw std::runtime_error(section + "." + key + " addresses an unpainted rectangle");
      }
    }
  }
  return master;
}
