// The painter over small skins made here: how the value notation becomes pixels, and what
// hostile values leave (clamped or skipped, never a crash, a hang or a read outside an image).
#include <gtest/gtest.h>

#include <QPainter>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/skin/qt/BuiltSkin.h"
#include "platform/skinpack/SkinPainter.h"
#include "platform/skinpack/SkinSheet.h"
#include "tests/skin/qt/EncodedImage.h"

namespace {

// Zero alpha as well as zero colour. The qRgb colours below carry alpha 255, so an opaque black
// pixel does not pass for this one in Near().
constexpr QRgb kClear = 0;
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kFuchsia = qRgb(255, 0, 255);

// The master bitmap, 40 x 30, fuchsia where nothing is drawn:
//   0..8 x 0..8    a 3-pixel blue ring around a green centre, its top-left pixel fuchsia
//   10..18 x 0..8  the same ring around a fuchsia centre
//   20..25 and 26..31 x 0..5   two states: blue, then yellow
//   0..8 x 10..18  blue, over its mask rows 19..27: black but for a white top-left pixel
//   10..14 x 10..12  blue, its top row blue, red, green, yellow, blue
QImage MasterBitmap() {
  // RGB32 has no alpha, so what is to be transparent must be told by colour (fuchsia) or by the
  // mask rows.
  QImage master(40, 30, QImage::Format_RGB32);
  master.fill(kFuchsia);
  QPainter painter(&master);
  painter.fillRect(0, 0, 9, 9, QColor(kBlue));
  painter.fillRect(3, 3, 3, 3, QColor(kGreen));
  painter.fillRect(10, 0, 9, 9, QColor(kBlue));
  painter.fillRect(13, 3, 3, 3, QColor(kFuchsia));
  painter.fillRect(20, 0, 6, 6, QColor(kBlue));
  painter.fillRect(26, 0, 6, 6, QColor(kYellow));
  painter.fillRect(0, 10, 9, 9, QColor(kBlue));
  painter.fillRect(0, 19, 9, 9, Qt::black);
  painter.fillRect(10, 10, 5, 3, QColor(kBlue));
  // Painting ends before single pixels are set and the image is handed out, so no painter is still
  // active on it.
  painter.end();
  // Three different pixels in a row make the top side piece of a picture with 1-pixel borders.
  // They tell a tiled side from a stretched one.
  master.setPixel(11, 10, kRed);
  master.setPixel(12, 10, kGreen);
  master.setPixel(13, 10, kYellow);
  master.setPixel(0, 0, kFuchsia);
  master.setPixel(0, 19, qRgb(255, 255, 255));
  return master;
}

// A skin of GLOBALINFO (global lines) and one section X (keys), with the master bitmap,
// SOLID.PNG (4 x 4 opaque blue) and GLOW.PNG (10 x 10 half-transparent white).
SkinPainter MakePainter(const std::string& keys,
                        const std::string& global = "MASTERBITMAP=MASTER.BMP") {
  QImage solid(4, 4, QImage::Format_ARGB32);
  // kBlue has alpha 255, so the image is opaque although its format could hold transparency.
  solid.fill(kBlue);
  QImage glow(10, 10, QImage::Format_ARGB32);
  glow.fill(QColor(255, 255, 255, 128));
  UnpackedSkin source;
  // Lines end in CRLF, and a caller joins several keys with "\r\n" itself. Only the first key and
  // the last line break are supplied here.
  source.settings = "[GLOBALINFO]\r\n" + global + "\r\n[X]\r\n" + keys + "\r\n";
  // The image names differ in case from those the keys use (SOLID.PNG, MASTER.BMP). The cases that
  // expect their pixels therefore also need a lookup that ignores case.
  source.images = {{"Master.bmp", EncodedImage(MasterBitmap(), "BMP")},
                   {"Solid.png", EncodedImage(solid, "PNG")},
                   {"Glow.png", EncodedImage(glow, "PNG")}};
  return SkinPainter(BuiltSkin(source));
}

// Compares channel by channel, with room for rounding. Half of 255 is 127.5, so a blend may give
// 127 or 128, and both pass against an expected 128.
bool Near(QRgb a, QRgb b) {
  constexpr int kTolerance = 2;
  return std::abs(qRed(a) - qRed(b)) <= kTolerance &&
         std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= kTolerance &&
         std::abs(qAlpha(a) - qAlpha(b)) <= kTolerance;
}

// One pixel to look at. Its colour is premultiplied: red at half opacity is (128, 0, 0, 128), not
// (255, 0, 0, 128).
struct Probe {
  QPoint at;
  QRgb expected;  // premultiplied
};

// One skin section and what its face must look like in one state. Pixels that no probe names are
// not checked.
struct Case {
  const char* name;
  std::string keys;
  SkinState state;
  std::vector<Probe> probes;  // in the face 75 x 25
  // Last on purpose of the initialiser lists: a case that leaves it out gets the working master
  // bitmap, and only those about a bad master bitmap set it.
  std::string global = "MASTERBITMAP=MASTER.BMP";
};

// The ring of the master bitmap, its centre drawn; and only its borders.
const std::string kRing = "BORDERSMASK=^0000^0000^0009^0009^0003^0003^0003^0003^1^0^1^1";
// As the cases use them, the twelve numbers are left, top, right and bottom in the master bitmap,
// four border widths, the number of states, whether mask rows lie under the picture, whether the
// centre is drawn, and whether the sides are stretched (1) or tiled (0). Right and bottom are
// exclusive: 0000 to 0009 is nine pixels.
const std::string kBordersOnly = "BORDERSMASK=^0000^0000^0009^0009^0003^0003^0003^0003^1^0^0^1";

// A GRADIENTDATA value of 5000 bands of five numbers each. Band i runs from colour i to colour 0
// and takes 1 percent, so the bands ask for fifty times the room there is.
std::string ManyBands() {
  std::string value;
  // No separator before the first band. In a face 25 high, the centre of row 12 lies at 12.5 / 25
  // = 50 percent, where band 50 begins with colour 50. That is the qRgb(50, 0, 0) the case
  // expects.
  for (int i = 0; i < 5000; ++i) value += (i ? ";" : "") + std::to_string(i) + ";0;1;0;0";
  return value;
}

// Paints a case's section as a face of 75 x 25 and checks its probes, then drives the same painter
// through the skin sheet and awkward rectangles. Those later calls have no expected pixels; they
// must merely come back.
void ExpectFace(const Case& c) {
  SCOPED_TRACE(c.name);
  // A new painter for each case, so no face cached for an earlier skin can answer for this one.
  SkinPainter painter = MakePainter(c.keys, c.global);
  const QImage face = painter.Face("X", c.state, QSize(75, 25))
                          .toImage()
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Stops this case before any probe could read outside a face of the wrong size. An ASSERT leaves
  // only this function, so the caller goes on with its next case.
  ASSERT_EQ(face.size(), QSize(75, 25));
  for (const Probe& probe : c.probes) {
    // EXPECT rather than ASSERT, so one wrong pixel does not hide the others. For this format
    // pixel() returns the stored premultiplied value, which is what the probes hold.
    EXPECT_TRUE(Near(face.pixel(probe.at), probe.expected))
        << probe.at.x() << "," << probe.at.y() << ": " << std::hex << face.pixel(probe.at)
        << " instead of " << probe.expected;
  }
  // Everything else the painter offers, at sizes that leave no room for the borders.
  EXPECT_FALSE(PaintSkinSheet(painter, false).isNull());
  QImage small(8, 8, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so it is cleared before anything is blended onto it.
  small.fill(Qt::transparent);
  QPainter canvas(&small);
  // In turn: a single pixel, a square smaller than two 3-pixel borders, a strip far taller than
  // the image, an empty rectangle and one with negative sides.
  for (QRect rect : {QRect(0, 0, 1, 1), QRect(0, 0, 4, 4), QRect(0, 0, 3, 200), QRect(2, 2, 0, 0),
                     QRect(4, 4, -5, -5)}) {
    for (SkinState state : {SkinState::kNormal, SkinState::kHot, SkinState::kDisabled}) {
      painter.Paint(canvas, rect, "X", state);
    }
  }
  // Far larger than any pixmap: painted where it shows, in the small image.
  painter.Paint(canvas, QRect(-100000, -100000, 300000, 300000), "X", SkinState::kHot);
}

// Colours are decimal numbers with red in the lowest byte: 255 is red, 65280 green, 16777215
// white. Gradient values are taken at pixel centres: row 0 of 25 lies at 2 percent, 255 * 0.02 =
// 5, and row 24 at 98 percent, giving 250.
TEST(SmallSkinPaintTest, TheNotationBecomesThesePixels) {
  // Twelve pixels from 20 to 32 shared by two states give each a picture 6 wide, blue for the
  // first and yellow for the second. Borders of 2 leave the centre of the face to the fill.
  const std::string twoStates = "BORDERSMASK=^0020^0000^0032^0006^0002^0002^0002^0002^2^0^0^1";
  // In the tiled and stretched cases the top side covers columns 1 to 73 with a piece of 3 pixels.
  // Tiled, column 4 starts the second repeat and is red again. Stretched, each pixel covers about
  // 24 columns: 4 is still red, 37 green and 72 yellow.
  const Case cases[] = {
      {"a centre piece is laid over the fill",
       kRing + "\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kClear}, {{1, 1}, kBlue}, {{37, 12}, kGreen}, {{74, 24}, kBlue}}},
      {"with C 0 only the borders are drawn",
       kBordersOnly + "\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kClear}, {{1, 1}, kBlue}, {{37, 12}, kRed}}},
      {"a keyed centre shows the fill",
       "BORDERSMASK=^0010^0000^0019^0009^0003^0003^0003^0003^1^0^1^1\r\nCOLOR=255",
       SkinState::kNormal,
       {{{1, 1}, kBlue}, {{37, 12}, kRed}}},
      {"mask rows: a white mask pixel is transparent",
       "BORDERSMASK=^0000^0010^0009^0028^0003^0003^0003^0003^1^1^1^1\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kClear}, {{1, 1}, kBlue}, {{37, 12}, kBlue}}},
      {"tiled sides repeat their pieces",
       "BORDERSMASK=^0010^0010^0015^0013^0001^0001^0001^0001^1^0^0^0\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kBlue},
        {{1, 0}, kRed},
        {{2, 0}, kGreen},
        {{3, 0}, kYellow},
        {{4, 0}, kRed},
        {{37, 12}, kRed}}},
      {"stretched sides spread their pieces",
       "BORDERSMASK=^0010^0010^0015^0013^0001^0001^0001^0001^1^0^0^1\r\nCOLOR=255",
       SkinState::kNormal,
       {{{1, 0}, kRed}, {{4, 0}, kRed}, {{37, 0}, kGreen}, {{72, 0}, kYellow}}},
      {"the normal state takes the first picture and the plain keys",
       twoStates + "\r\nCOLOR=255\r\nHOTCOLOR=65280",
       SkinState::kNormal,
       {{{0, 0}, kBlue}, {{37, 12}, kRed}}},
      {"the hot state takes the second picture and the HOT keys",
       twoStates + "\r\nCOLOR=255\r\nHOTCOLOR=65280",
       SkinState::kHot,
       {{{0, 0}, kYellow}, {{74, 24}, kYellow}, {{37, 12}, kGreen}}},
      {"pressed without its picture takes the last there is",
       twoStates + "\r\nCOLOR=255\r\nHOTCOLOR=65280",
       SkinState::kPressed,
       {{{0, 0}, kYellow}, {{37, 12}, kGreen}}},
      {"a HOT key the section lacks takes the plain key",
       "COLOR=255",
       SkinState::kHot,
       {{{0, 0}, kRed}, {{37, 12}, kRed}}},
      {"the gradient's share, the colour the rest",
       "COLOR=255\r\nGRADIENTDATA=65280;65280;100;0;0\r\nGRADIENTPERCENT=50",
       SkinState::kNormal,
       {{{37, 12}, qRgb(128, 128, 0)}}},
      {"a gradient from top to bottom",
       "GRADIENTDATA=0;16777215;100;0;0\r\nGRADIENTPERCENT=100",
       SkinState::kNormal,
       {{{37, 0}, qRgb(5, 5, 5)}, {{37, 24}, qRgb(250, 250, 250)}, {{0, 24}, qRgb(250, 250, 250)}}},
      {"a gradient from right to left",
       "GRADIENTDATA=0;16777215;100;3;0\r\nGRADIENTPERCENT=100",
       SkinState::kNormal,
       {{{0, 12}, qRgb(253, 253, 253)}, {{74, 12}, qRgb(2, 2, 2)}}},
      {"the pattern's share",
       "COLOR=255\r\nPATTERN=~0020~0000~0026~0006~01~0\r\nIMAGEPERCENT=25",
       SkinState::kNormal,
       {{{37, 12}, qRgb(191, 0, 64)}}},
      {"transparency is the fill's, not the border's",
       kBordersOnly + "\r\nCOLOR=255\r\nTRANSPARENCY=50",
       SkinState::kNormal,
       {{{1, 1}, kBlue}, {{37, 12}, qRgba(128, 0, 0, 128)}}},
      {"a section without a border mask is its fill",
       "BORDERSMASK=N/A\r\nCOLOR=65280",
       SkinState::kNormal,
       {{{0, 0}, kGreen}, {{74, 24}, kGreen}}},
      {"an image stretched whole as a border mask",
       "BORDERSMASK=!SOLID.PNG!1!0!4\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kBlue}, {{37, 12}, kBlue}}},
  };
  // SCOPED_TRACE in ExpectFace adds the case's name to a failure, which tells the table's rows
  // apart.
  for (const Case& c : cases) ExpectFace(c);
}

// A border mask that cannot be used drops out and leaves the plain fill, so its corner turns from
// clear to red. Numbers that are merely too large are brought into range.
TEST(SmallSkinPaintTest, HostileValuesAreClampedOrSkipped) {
  // Clipped at the bitmap's width of 40, the rectangle from 20 to 9999 is 20 wide, or 10 for each
  // of two states. The first state then holds columns 20 to 29, blue at its left and yellow at its
  // right. Borders of 50 on a 9-pixel picture put the whole picture in the corner, so 4,4 shows
  // its green centre. Shares of 100 and 100 count as halves: no red, 128 green, 128 blue.
  const Case cases[] = {
      {"a rectangle outside the master bitmap",
       "BORDERSMASK=^0100^0100^0200^0200^0003^0003^0003^0003^1^0^1^1\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kRed}, {{37, 12}, kRed}}},
      {"a rectangle past the bitmap's edge is clipped to it",
       "BORDERSMASK=^0020^0000^9999^0006^0002^0002^0002^0002^2^0^0^1\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kBlue}, {{74, 0}, kYellow}, {{37, 12}, kRed}}},
      {"numbers too large for the notation",
       "BORDERSMASK=^0000^0000^99999999999^0009^0003^0003^0003^0003^1^0^1^1\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kRed}}},
      {"zero states",
       "BORDERSMASK=^0000^0000^0009^0009^0003^0003^0003^0003^0^0^1^1\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kRed}}},
      {"more states than pixels",
       "BORDERSMASK=^0000^0000^0009^0009^0003^0003^0003^0003^100^0^1^1\r\nCOLOR=255",
       SkinState::kHot,
       {{{0, 0}, kRed}}},
      {"borders wider than the picture",
       "BORDERSMASK=^0000^0000^0009^0009^0050^0050^0050^0050^1^0^1^1\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kClear}, {{1, 1}, kBlue}, {{4, 4}, kGreen}, {{37, 12}, kRed}}},
      {"thousands of gradient bands",
       "GRADIENTPERCENT=100\r\nGRADIENTDATA=" + ManyBands(),
       SkinState::kNormal,
       {{{37, 12}, qRgb(50, 0, 0)}}},
      {"percentages out of range",
       "COLOR=255\r\nGRADIENTDATA=65280;65280;100;0;0\r\nGRADIENTPERCENT=100000\r\n"
       "IMAGEPERCENT=-5\r\nTRANSPARENCY=-20",
       SkinState::kNormal,
       {{{37, 12}, kGreen}}},
      {"shares above 100 together",
       "COLOR=255\r\nGRADIENTDATA=65280;65280;100;0;0\r\nGRADIENTPERCENT=100\r\n"
       "PATTERN=~0020~0000~0026~0006~01~0\r\nIMAGEPERCENT=100",
       SkinState::kNormal,
       {{{37, 12}, qRgb(0, 128, 128)}}},
      {"transparency above 100",
       kBordersOnly + "\r\nCOLOR=255\r\nTRANSPARENCY=250",
       SkinState::kNormal,
       {{{37, 12}, kClear}, {{1, 1}, kBlue}}},
      {"numbers that are not numbers",
       "COLOR=red\r\nTRANSPARENCY=x\r\nGRADIENTPERCENT=\r\nGRADIENTDATA=1;2;3",
       SkinState::kNormal,
       {{{37, 12}, qRgb(0, 0, 0)}}},
      {"no master bitmap",
       kRing + "\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kRed}, {{37, 12}, kRed}},
       "MASTERBITMAP=NONE.BMP"},
      {"a master bitmap that is no bitmap",
       kRing + "\r\nCOLOR=255",
       SkinState::kNormal,
       {{{0, 0}, kRed}},
       "MASTERBITMAP=SOLID.PNG"},
      {"a pattern in a missing image",
       "COLOR=255\r\nPATTERN=!NOPE.PNG!1!0!4\r\nIMAGEPERCENT=100",
       SkinState::kNormal,
       {{{37, 12}, kRed}}},
      {"a pattern reaching past the bitmap",
       "COLOR=255\r\nPATTERN=~0020~0000~9999~9999~01~0\r\nIMAGEPERCENT=100",
       SkinState::kNormal,
       {{{0, 0}, kBlue}}},
  };
  for (const Case& c : cases) ExpectFace(c);
}

TEST(SmallSkinPaintTest, HostileGlowsFontsAndFadingAreTamed) {
  // One section holds all the bad values together, so each must be dealt with without spoiling its
  // neighbours. The second argument of Glow() below is the prefix of the GLOW keys: "" reads
  // GLOW0, "A" reads AGLOW0.
  SkinPainter painter = MakePainter(
      "GLOW=1\r\nGLOW0=!GLOW.PNG!1!0!3!0050!0050!0050!0050\r\nGLOWMARGIN=99999\r\n"
      "AGLOW=1\r\nAGLOW0=!NOPE.PNG!1!0!4\r\nBGLOW=0\r\nBGLOW0=!GLOW.PNG!1!0!4\r\n"
      "FONTCOLOR=16711935\r\nHOTFONTCOLOR=x\r\nFADINGENABLED=true\r\nFADINGITERATIONS=1000000\r\n"
      "GLYPH=@0000@0000@0009@0009@0@0\r\nWIDE=@0020@0000@9999@0006@2@0");
  SkinPainter::GlowImage glow = painter.Glow("X", "", QSize(20, 10));
  // 99999 is cut to 256. The image has that margin on both sides: 20 + 2 * 256 = 532 wide and 10 +
  // 2 * 256 = 522 high.
  EXPECT_EQ(glow.margin, 256);
  EXPECT_EQ(glow.image.size(), QSize(532, 522));
  EXPECT_TRUE(painter.Glow("X", "A", QSize(20, 10)).image.isNull());  // a missing image
  EXPECT_TRUE(painter.Glow("X", "B", QSize(20, 10)).image.isNull());  // BGLOW 0
  EXPECT_TRUE(painter.Glow("X", "", QSize(-3, 10)).image.isNull());
  // INT_MAX plus two margins does not fit an int, so the size has to be refused before a sum like
  // that is relied on.
  EXPECT_TRUE(painter.Glow("X", "", QSize(INT_MAX, INT_MAX)).image.isNull());  // too large
  EXPECT_FALSE(painter.TextColor("X", SkinState::kNormal));  // $FF00FF is no colour
  // Neither the unreadable HOT value nor the plain key behind it may yield a colour.
  EXPECT_FALSE(painter.TextColor("X", SkinState::kHot));
  const SkinSectionLook* look = painter.Look("X");
  EXPECT_TRUE(look->fadingEnabled);
  // A million steps asked for, a hundred kept.
  EXPECT_EQ(look->fadingIterations, 100);
  EXPECT_TRUE(painter.Glyph("X", "GLYPH", SkinState::kNormal).isNull());        // zero states
  // Columns 20 to 9999 end at 40, and two states share the 20 left. The hot glyph is thus columns
  // 30 to 39: its pixel 0 is column 30, still yellow, and its pixel 9 is column 39, fuchsia and so
  // transparent.
  EXPECT_EQ(painter.Glyph("X", "WIDE", SkinState::kHot).size(), QSize(10, 6));  // clipped
  EXPECT_EQ(painter.Glyph("X", "WIDE", SkinState::kHot).pixel(0, 0), kYellow);
  EXPECT_EQ(qAlpha(painter.Glyph("X", "WIDE", SkinState::kHot).pixel(9, 0)), 0);
  // Fading steps beyond their count, below it, or with no steps give the faces at the ends.
  const QImage hot = painter.Face("X", SkinState::kHot, QSize(6, 6)).toImage();
  // Step 7 of 0 leaves no ratio to blend by, so the face of the state being faded to comes back
  // unmixed.
  EXPECT_EQ(painter.Blend("X", SkinState::kNormal, SkinState::kHot, 7, 0, QSize(6, 6)).toImage(),
            hot);
  EXPECT_EQ(painter.Blend("X", SkinState::kNormal, SkinState::kHot, 30, 20, QSize(6, 6)).toImage(),
            hot);
  // A size with one side zero gives a null pixmap, even at an ordinary step.
  EXPECT_TRUE(painter.Blend("X", SkinState::kNormal, SkinState::kHot, 3, 20, QSize(0, 6)).isNull());
}

// Paint() must reach the visible part of a face without building all of it. The counter of faces
// made shows whether a whole one was built, and the probes show whether the visible part is right.
TEST(SmallSkinPaintTest, HugeTargetsArePaintedOnlyWhereTheyShow) {
  SkinPainter painter =
      MakePainter("BORDERSMASK=^0000^0000^0009^0009^0003^0003^0003^0003^1^0^0^1\r\nCOLOR=255");
  QImage target(100, 50, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::transparent);
  QPainter canvas(&target);
  // Read before painting, so the later comparison concerns just the first huge rectangle.
  const uint64_t made = painter.Counted().facesMade;
  // The middle of a face a million pixels a side: its fill, and nothing cached.
  painter.Paint(canvas, QRect(-500000, -500000, 1000000, 1000000), "X", SkinState::kNormal);
  // The borders are 3 pixels wide and lie half a million pixels away, so the target shows the fill
  // from corner to corner.
  EXPECT_EQ(target.pixel(0, 0), kRed);
  EXPECT_EQ(target.pixel(99, 49), kRed);
  EXPECT_EQ(painter.Counted().facesMade, made);
  // Its edges where they show: the top-left corner of a face beyond any pixmap's size.
  target.fill(Qt::transparent);
  painter.Paint(canvas, QRect(10, 10, 40000, 40000), "X", SkinState::kNormal);
  // Left of and above the rectangle, which starts at 10,10: nothing may be painted there.
  EXPECT_EQ(target.pixel(5, 5), kClear);
  // Pixel 1,1 of the face, inside the blue ring. Pixel 0,0 of the ring is fuchsia and would be
  // clear.
  EXPECT_EQ(target.pixel(11, 11), kBlue);
  // 50 and 30 pixels into the face, well past the 3-pixel borders, so the fill shows.
  EXPECT_EQ(target.pixel(60, 40), kRed);
  // Rectangles beyond any size are clamped; empty and inverted ones paint nothing.
  painter.Paint(canvas, QRect(QPoint(INT_MIN / 2, INT_MIN / 2), QPoint(INT_MAX / 2, INT_MAX / 2)),
                "X", SkinState::kHot);
  // Wipes what the clamped rectangle painted, whose width of 2147483648 is one more than an int
  // holds. The image compared below then shows only what the empty and inverted rectangles leave.
  target.fill(Qt::transparent);
  painter.Paint(canvas, QRect(10, 10, -20, 30), "X", SkinState::kNormal);
  painter.Paint(canvas, QRect(10, 10, 0, 30), "X", SkinState::kNormal);
  // Painting ends before the whole image is compared.
  canvas.end();
  EXPECT_EQ(target, [] {
    QImage clear(100, 50, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    return clear;
  }());
  // Face() returns a whole pixmap and cannot cut it to what shows, as Paint() can. At 40000 a side
  // it gives a null one.
  EXPECT_TRUE(painter.Face("X", SkinState::kNormal, QSize(40000, 40000)).isNull());
}

}  // namespace
