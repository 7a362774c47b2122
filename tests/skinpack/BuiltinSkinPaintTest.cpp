// The painter over the built-in skin "Sapphire (internal)": faces against the painter's own
// pieces, fills and colours, glyphs, glows, fading steps and the face cache.
#include <gtest/gtest.h>

#include <QPainter>
#include <cstdlib>
#include <memory>

#include "platform/skin/PackedSkin.h"
#include "platform/skin/qt/BuiltSkin.h"
#include "platform/skinpack/SkinPainter.h"
#include "tests/skin/BuiltinSkinFile.h"

namespace {

using Piece = SkinNinePiece::Piece;

// The skin is unpacked and decoded at the first call and then shared. Being static, it outlives
// the painters built from it, and being const, it cannot carry changes from one test to the next.
const BuiltSkin& Sapphire() {
  static const BuiltSkin skin(packedskin::Unpack(BuiltinSkinFile("Sapphire.asz")));
  return skin;
}

// Brings faces to one format so that whole images can be compared. The channels read from it are
// premultiplied by alpha, which the fading checks rely on when they halve or average them
// directly.
QImage Pixels(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Skin colours keep red in the lowest byte, the reverse of QRgb. 16249037 is 0xF7F0CD and so gives
// red 205, green 240, blue 247.
QColor Rgb(uint32_t skinColor) {
  return QColor(skinColor & 0xFF, (skinColor >> 8) & 0xFF, (skinColor >> 16) & 0xFF);
}

// Channels within tolerance, alpha included.
bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

class BuiltinSkinPaintTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts with a painter whose cache
  // no other test has filled.
  SkinPainter painter_{Sapphire()};
};

// Checks that the face's corners are the border's corner pieces at their own size: where a
// piece is opaque, or outside the rounded shape (no fill there), the face is the piece.
void ExpectCornersArePieces(const QImage& face, const SkinNinePiece& border) {
  // The places are indexed by Piece, in the same order as the border's images.
  const std::array<QRect, 9> places = border.Places(face.rect());
  int outside = 0;
  for (Piece piece : {SkinNinePiece::kTopLeft, SkinNinePiece::kTopRight, SkinNinePiece::kBottomLeft,
                      SkinNinePiece::kBottomRight}) {
    const QImage& image = border.PieceImage(piece);
    const QImage& mask = border.Outside(piece);
    ASSERT_EQ(places[piece].size(), image.size()) << piece;
    ASSERT_FALSE(mask.isNull()) << "a rounded corner has pixels outside the control";
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const bool out = qAlpha(mask.pixel(x, y)) == 255;
        outside += out;
        // Partly transparent pixels inside the shape are passed over: the fill shows through them,
        // so the face holds a blend and not the piece's own value. Outside the shape there is no
        // fill, and even such a pixel must match exactly.
        if (out || qAlpha(image.pixel(x, y)) == 255) {
          EXPECT_EQ(face.pixel(places[piece].left() + x, places[piece].top() + y),
                    image.pixel(x, y))
              << piece << " " << x << "," << y;
        }
      }
    }
  }
  // The count runs over all four corners, so a mask that marked a single pixel in each would not
  // be enough.
  EXPECT_GT(outside, 4);
  EXPECT_LT(qAlpha(face.pixel(0, 0)), 128);  // what lies behind shows at the corner
}

TEST_F(BuiltinSkinPaintTest, AButtonFaceIsItsMaskPiecesOverItsGradientAndPattern) {
  const QSize size(75, 25);
  const SkinSectionLook* look = painter_.Look("BUTTON");
  ASSERT_NE(look, nullptr);
  QImage faces[2];
  const SkinState states[2] = {SkinState::kNormal, SkinState::kHot};
  for (int i = 0; i < 2; ++i) {
    const SkinState state = states[i];
    SCOPED_TRACE(i);
    faces[i] = Pixels(painter_.Face("BUTTON", state, size));
    const QImage& face = faces[i];
    ASSERT_EQ(face.size(), size);
    const SkinNinePiece* border = look->BorderFor(state);
    ASSERT_NE(border, nullptr);
    ASSERT_EQ(border->Size(), QSize(18, 18));  // 54 x 36: three states over their masks
    ASSERT_EQ(border->PieceImage(SkinNinePiece::kTopLeft).size(), QSize(6, 6));
    ExpectCornersArePieces(face, *border);
    // The middle column, inside the borders, is the fill: the gradient's share and the
    // pattern's (85 + 15, hot 81 + 19), nothing of COLOR.
    const SkinSectionLook::Keys& keys = look->KeysFor(state);
    // With the two shares adding up to 100, no part is left for the plain colour, and the expected
    // value below needs only gradient and pattern.
    ASSERT_EQ(keys.gradientShare + keys.patternShare, 100);
    const std::vector<uint32_t> gradient = keys.gradient.Sample(size.height());
    const QImage* pattern = look->PatternFor(state);
    ASSERT_NE(pattern, nullptr);
    // The pattern is stretched over the face's width, so column 37 of 75 comes from the matching
    // fraction of the pattern; one 164 pixels wide would give column 80. Row 0 serves for each row
    // tested, which holds as long as the pattern does not change downwards.
    const QRgb p = pattern->pixel(pattern->width() * 37 / 75, 0);
    // Rows 6 to 18 of 25 leave out 6 at the top and 6 at the bottom, where border pieces would
    // cover the fill.
    for (int y = 6; y < 19; ++y) {
      const QColor g = Rgb(gradient[static_cast<size_t>(y)]);
      auto mix = [&](int gc, int pc) {
        // Adding 50 before the division rounds to the nearest whole. A gradient value of 200 at 85
        // and a pattern value of 100 at 15 give 18550 / 100 = 185.
        return (gc * keys.gradientShare + pc * keys.patternShare + 50) / 100;
      };
      const QRgb expected =
          qRgb(mix(g.red(), qRed(p)), mix(g.green(), qGreen(p)), mix(g.blue(), qBlue(p)));
      EXPECT_TRUE(Near(face.pixel(37, y), expected, 4))
          << "row " << y << ": " << std::hex << face.pixel(37, y) << " vs " << expected;
    }
  }
  // Hot takes the hot picture and the HOT gradient.
  EXPECT_NE(faces[0].pixel(0, 12), faces[1].pixel(0, 12));
  // Column 0 above shows the border picture changing with the state; column 37 shows the fill
  // changing, so neither can hide a failure of the other.
  EXPECT_NE(faces[0].pixel(37, 20), faces[1].pixel(37, 20));
}

TEST_F(BuiltinSkinPaintTest, ScaledLayoutsKeepTheBordersAndStretchTheMiddle) {
  // 75 x 25 at 96 dpi is 94 x 31 at 120 dpi: the same 6-pixel corners, a longer middle.
  const SkinNinePiece& border = *painter_.Look("BUTTON")->BorderFor(SkinState::kNormal);
  // ExpectCornersArePieces asserts that the corners keep their own pixel size, so running it at
  // three sizes proves that the extra length goes to the parts between them.
  for (QSize size : {QSize(75, 25), QSize(94, 31), QSize(300, 60)}) {
    SCOPED_TRACE(size.width());
    ExpectCornersArePieces(Pixels(painter_.Face("BUTTON", SkinState::kNormal, size)), border);
  }
  // Smaller than its borders, a face shrinks them in proportion.
  const std::array<QRect, 9> places = border.Places(QRect(0, 0, 8, 20));
  EXPECT_EQ(places[SkinNinePiece::kTopLeft], QRect(0, 0, 4, 6));
  EXPECT_EQ(places[SkinNinePiece::kTopRight], QRect(4, 0, 4, 6));
  EXPECT_TRUE(places[SkinNinePiece::kTop].isEmpty());
}

TEST_F(BuiltinSkinPaintTest, TheEditBoxIsWhiteInsideAThinBorder) {
  const QImage face = Pixels(painter_.Face("EDIT", SkinState::kNormal, QSize(200, 21)));
  EXPECT_EQ(painter_.FillColor("EDIT", SkinState::kNormal), QColor(Qt::white));
  EXPECT_EQ(painter_.FillColor("EDIT", SkinState::kFocused), QColor(Qt::white));
  // One point lies in the middle, the others 3 pixels in from the top left and the bottom right
  // corner, so a border thicker than that would show.
  for (QPoint at : {QPoint(100, 10), QPoint(3, 3), QPoint(196, 17)}) {
    EXPECT_EQ(face.pixel(at), qRgb(255, 255, 255)) << at.x() << "," << at.y();
  }
  const QRgb edge = face.pixel(100, 0);
  EXPECT_EQ(qAlpha(edge), 255);
  EXPECT_LT(qRed(edge), 200);  // the border line is darker than the white inside
}

TEST_F(BuiltinSkinPaintTest, TheStatusBarShowsTheWindowBodyThroughIt) {
  QImage window(426, 104, QImage::Format_ARGB32_Premultiplied);
  window.fill(Qt::transparent);
  QPainter canvas(&window);
  painter_.Paint(canvas, window.rect(), "FORM", SkinState::kNormal);
  // The copy must be taken before the status bar is painted, as it is the reference for what
  // should still show through. The bar then covers rows 85 to 103, the bottom of the 104-row
  // window.
  const QImage body = window.copy();
  painter_.Paint(canvas, QRect(0, 85, 426, 19), "STATUSBAR", SkinState::kNormal);
  canvas.end();
  const QColor windowColor = *painter_.FillColor("GLOBALINFO", SkinState::kNormal);
  EXPECT_EQ(windowColor, Rgb(16249037));
  for (QPoint at : {QPoint(200, 95), QPoint(10, 90), QPoint(400, 100)}) {
    // Comparing with the copy shows that the bar's fill leaves the body alone; comparing with the
    // window colour shows that the body really was painted, since two empty images would also
    // agree.
    EXPECT_EQ(window.pixel(at), body.pixel(at));
    EXPECT_EQ(window.pixel(at), windowColor.rgb());
  }
  EXPECT_NE(window.pixel(200, 85), body.pixel(200, 85));  // its top line
  EXPECT_EQ(painter_.TextColor("STATUSBAR", SkinState::kNormal), Rgb(2171169));
}

// A window's body: the section's fill, without the border mask that its frame draws.
TEST_F(BuiltinSkinPaintTest, AFillAloneLeavesTheBorderMaskOut) {
  const QRect body(0, 0, 426, 104);
  QImage face(body.size(), QImage::Format_ARGB32_Premultiplied);
  face.fill(Qt::transparent);
  QImage fill = face.copy();
  {
    // The braces end the painter before the image is read below.
    QPainter canvas(&face);
    painter_.Paint(canvas, body, "FORM", SkinState::kNormal);
  }
  // Taken after the full face was painted, so the counts below concern the fill alone. The first
  // pass must make a new face although section, state and size equal those of the full one: a fill
  // may not be served from the face with its border. The second pass is the cache hit.
  const SkinPainter::Counts before = painter_.Counted();
  for (int i = 0; i < 2; ++i) {
    QPainter canvas(&fill);
    painter_.PaintFill(canvas, body, "FORM", SkinState::kNormal);
  }
  EXPECT_EQ(painter_.Counted().facesMade, before.facesMade + 1);
  EXPECT_EQ(painter_.Counted().cacheHits, before.cacheHits + 1);
  for (QPoint at : {QPoint(0, 0), QPoint(0, 50), QPoint(425, 103), QPoint(200, 50)}) {
    EXPECT_EQ(fill.pixel(at), Rgb(16249037).rgb()) << at.x() << "," << at.y();
  }
  // At the left edge the two differ by the border; in the middle they agree, so leaving the mask
  // out does not alter the fill.
  EXPECT_NE(face.pixel(0, 50), fill.pixel(0, 50));  // the border the frame draws
  EXPECT_EQ(face.pixel(200, 50), fill.pixel(200, 50));

  // A gradient fill covers the corners that the button's rounded mask leaves out.
  QImage button(75, 25, QImage::Format_ARGB32_Premultiplied);
  button.fill(Qt::transparent);
  {
    QPainter canvas(&button);
    painter_.PaintFill(canvas, button.rect(), "BUTTON", SkinState::kNormal);
  }
  EXPECT_EQ(qAlpha(button.pixel(0, 0)), 255);
  // Rows 2 and 22 lie near the two ends of the gradient; equal colours there would mean a flat
  // fill.
  EXPECT_NE(button.pixel(37, 2), button.pixel(37, 22));
}

TEST_F(BuiltinSkinPaintTest, GlobalInfoGivesTheWindowColourAndTheTextColour) {
  EXPECT_EQ(painter_.FillColor("GLOBALINFO", SkinState::kNormal), Rgb(16249037));
  EXPECT_EQ(painter_.FillColor("GLOBALINFO", SkinState::kHot), Rgb(16777215));
  EXPECT_EQ(painter_.TextColor("GLOBALINFO", SkinState::kNormal), Rgb(2171169));
  const QImage face = Pixels(painter_.Face("GLOBALINFO", SkinState::kNormal, QSize(40, 30)));
  EXPECT_EQ(face.pixel(0, 0), Rgb(16249037).rgb());
  EXPECT_EQ(face.pixel(39, 29), Rgb(16249037).rgb());
  // A section the skin lacks gives nothing.
  EXPECT_FALSE(painter_.SectionExists("NOSUCH"));
  EXPECT_FALSE(painter_.SectionExists("button"));  // sections as written
  EXPECT_FALSE(painter_.FillColor("NOSUCH", SkinState::kNormal));
  EXPECT_TRUE(painter_.Face("NOSUCH", SkinState::kNormal, QSize(10, 10)).isNull());
}

TEST_F(BuiltinSkinPaintTest, TheTitleBarOfAnActiveWindowDiffersFromAnInactiveOne) {
  const QSize size(300, 30);
  const QImage inactive = Pixels(painter_.Face("FORMTITLE", SkinState::kNormal, size));
  const QImage active = Pixels(painter_.Face("FORMTITLE", SkinState::kHot, size));
  // Inactive: the fill is fully transparent and only the border shows; active: the blue
  // gradient, darker at the top.
  EXPECT_EQ(qAlpha(inactive.pixel(150, 15)), 0);
  EXPECT_EQ(qAlpha(active.pixel(150, 15)), 255);
  // Red serves as the measure of darkness, since a darker blue has less of it. Row 6 must
  // therefore have less red than row 26.
  EXPECT_LT(qRed(active.pixel(150, 6)), qRed(active.pixel(150, 26)));
  EXPECT_EQ(inactive.pixel(0, 15), active.pixel(0, 15));  // the same left border
  EXPECT_EQ(painter_.TextColor("FORMTITLE", SkinState::kHot), Rgb(6379585));
}

TEST_F(BuiltinSkinPaintTest, TitleButtonGlyphsHaveNormalHotAndPressedPictures) {
  const QImage normal = painter_.Glyph("GLOBALINFO", "BICONCLOSE", SkinState::kNormal);
  const QImage hot = painter_.Glyph("GLOBALINFO", "BICONCLOSE", SkinState::kHot);
  const QImage pressed = painter_.Glyph("GLOBALINFO", "BICONCLOSE", SkinState::kPressed);
  ASSERT_EQ(normal.size(), QSize(44, 18));  // 132 x 18, three states
  ASSERT_EQ(hot.size(), QSize(44, 18));
  EXPECT_NE(normal, hot);
  EXPECT_NE(hot, pressed);
  EXPECT_NE(normal, pressed);
  EXPECT_EQ(painter_.Glyph("GLOBALINFO", "BICONCLOSE", SkinState::kFocused), hot);
  // Focused shares the hot picture. A strip of three has no picture of its own for disabled, so
  // the normal one comes back unchanged: the caller gets no fading here.
  EXPECT_EQ(painter_.Glyph("GLOBALINFO", "BICONCLOSE", SkinState::kDisabled), normal);
  EXPECT_EQ(qAlpha(normal.pixel(0, 0)), 0);  // fuchsia keyed out at the rounded corner
  EXPECT_EQ(qAlpha(normal.pixel(22, 9)), 255);
  // Unlike section names, the glyph's name is found with letter case ignored.
  EXPECT_EQ(painter_.Glyph("GLOBALINFO", "biconmin", SkinState::kNormal).size(), QSize(26, 18));
  EXPECT_TRUE(painter_.Glyph("GLOBALINFO", "NOSUCH", SkinState::kNormal).isNull());
  EXPECT_TRUE(painter_.Glyph("GLOBALINFO", "COLOR", SkinState::kNormal).isNull());

  QImage place(60, 30, QImage::Format_ARGB32_Premultiplied);
  place.fill(Qt::transparent);
  QPainter canvas(&place);
  painter_.PaintGlyph(canvas, place.rect(), "GLOBALINFO", "BICONCLOSE", SkinState::kHot);
  canvas.end();
  // The glyph keeps its size and is centred: (60 - 44) / 2 = 8 across and (30 - 18) / 2 = 6 down.
  // It is converted first because images of different formats do not compare equal.
  EXPECT_EQ(place.copy(8, 6, 44, 18), hot.convertToFormat(place.format()));  // centred
}

TEST_F(BuiltinSkinPaintTest, GlowsCoverTheControlGrownByTheirMargin) {
  SkinPainter::GlowImage button = painter_.Glow("BUTTON", "", QSize(75, 25));
  EXPECT_EQ(button.margin, 10);
  // The margin is added on both sides: 75 + 2 * 10 = 95 and 25 + 2 * 10 = 45. The button itself
  // would start at column 10, so column 5 below lies in the halo.
  EXPECT_EQ(button.image.size(), QSize(95, 45));
  const QImage halo = Pixels(button.image);
  EXPECT_GT(qAlpha(halo.pixel(5, 22)), 0);  // the glow around the button's left edge
  EXPECT_EQ(qAlpha(halo.pixel(0, 0)), 0);   // fading out at the image's corner
  SkinPainter::GlowImage close = painter_.Glow("GLOBALINFO", "BICONCLOSE", QSize(44, 18));
  EXPECT_EQ(close.margin, 10);
  EXPECT_EQ(close.image.size(), QSize(64, 38));
  EXPECT_FALSE(painter_.Glow("GLOBALINFO", "BICONMAX", QSize(26, 18)).image.isNull());
  EXPECT_TRUE(painter_.Glow("EDIT", "", QSize(75, 25)).image.isNull());  // no GLOW
  // A control without width gives a null image, not one made of margins alone.
  EXPECT_TRUE(painter_.Glow("BUTTON", "", QSize(0, 25)).image.isNull());
}

TEST_F(BuiltinSkinPaintTest, FadingStepsRunFromOneFaceToTheOther) {
  const QSize size(75, 25);
  const SkinSectionLook* look = painter_.Look("BUTTON");
  EXPECT_TRUE(look->fadingEnabled);
  EXPECT_EQ(look->fadingIterations, 20);
  const QImage normal = Pixels(painter_.Face("BUTTON", SkinState::kNormal, size));
  const QImage hot = Pixels(painter_.Face("BUTTON", SkinState::kHot, size));
  // Step 0 of 20 and step 20 of 20 must equal the plain faces exactly, with no tolerance, so that
  // a fade neither starts nor ends with a visible jump.
  EXPECT_EQ(Pixels(painter_.Blend("BUTTON", SkinState::kNormal, SkinState::kHot, 0, 20, size)),
            normal);
  EXPECT_EQ(Pixels(painter_.Blend("BUTTON", SkinState::kNormal, SkinState::kHot, 20, 20, size)),
            hot);
  const QImage half =
      Pixels(painter_.Blend("BUTTON", SkinState::kNormal, SkinState::kHot, 10, 20, size));
  for (QPoint at : {QPoint(37, 20), QPoint(37, 4), QPoint(2, 12)}) {
    const QRgb a = normal.pixel(at), b = hot.pixel(at);
    // Step 10 of 20 is the plain average of each channel. Averaging alpha in the same way is right
    // because the channels are premultiplied. The points cover the fill twice and the border once;
    // the tolerance of 1 allows for rounding.
    const QRgb mid = qRgba((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2,
                           (qBlue(a) + qBlue(b)) / 2, (qAlpha(a) + qAlpha(b)) / 2);
    EXPECT_TRUE(Near(half.pixel(at), mid, 1)) << at.x() << "," << at.y();
  }
}

TEST_F(BuiltinSkinPaintTest, ADisabledFaceIsTheNormalOneFaded) {
  const QSize size(75, 25);
  const QImage normal = Pixels(painter_.Face("BUTTON", SkinState::kNormal, size));
  const QImage disabled = Pixels(painter_.Face("BUTTON", SkinState::kDisabled, size));
  // The button has three pictures and none for disabled, so the normal face is drawn at half
  // opacity. Alpha drops from 255 to 128, and since the channels are premultiplied they halve with
  // it: 200 becomes 100.
  EXPECT_EQ(qAlpha(disabled.pixel(37, 12)), 128);
  EXPECT_TRUE(Near(disabled.pixel(37, 12),
                   qRgba(qRed(normal.pixel(37, 12)) / 2, qGreen(normal.pixel(37, 12)) / 2,
                         qBlue(normal.pixel(37, 12)) / 2, 128),
                   1));
  const QColor text = *painter_.TextColor("BUTTON", SkinState::kDisabled);
  const QColor font = Rgb(3484708), fill = Rgb(16777182);
  // Disabled text is an opaque colour halfway between font and fill, not a transparent one. Font
  // (36, 44, 53) and fill (222, 255, 255) give (129, 149, 154), with the halves cut off.
  EXPECT_EQ(text, QColor((font.red() + fill.red()) / 2, (font.green() + fill.green()) / 2,
                         (font.blue() + fill.blue()) / 2));
}

TEST_F(BuiltinSkinPaintTest, ASecondPaintOfTheSameFaceComesFromTheCache) {
  QImage target(100, 40, QImage::Format_ARGB32_Premultiplied);
  QPainter canvas(&target);
  // The counts are compared with this snapshot, so only the calls below matter. The sections are
  // already derived at this point, before anything is painted.
  const SkinPainter::Counts start = painter_.Counted();
  EXPECT_EQ(start.sectionsDerived, 64u);
  painter_.Paint(canvas, QRect(0, 0, 75, 25), "BUTTON", SkinState::kNormal);
  EXPECT_EQ(painter_.Counted().facesMade, start.facesMade + 1);
  EXPECT_EQ(painter_.Counted().cacheHits, start.cacheHits);
  // The place is not part of what identifies a face: the same section, state and size at another
  // position is a hit.
  painter_.Paint(canvas, QRect(20, 10, 75, 25), "BUTTON", SkinState::kNormal);
  EXPECT_EQ(painter_.Counted().facesMade, start.facesMade + 1);
  EXPECT_EQ(painter_.Counted().cacheHits, start.cacheHits + 1);
  painter_.Paint(canvas, QRect(0, 0, 75, 25), "BUTTON", SkinState::kHot);     // another state
  painter_.Paint(canvas, QRect(0, 0, 76, 25), "BUTTON", SkinState::kNormal);  // another size
  EXPECT_EQ(painter_.Counted().facesMade, start.facesMade + 3);
  painter_.Glow("BUTTON", "", QSize(75, 25));
  painter_.Glow("BUTTON", "", QSize(75, 25));
  // Glows are counted together with faces: the first call makes one, which brings the total to
  // four, and the second is a hit.
  EXPECT_EQ(painter_.Counted().facesMade, start.facesMade + 4);
  EXPECT_EQ(painter_.Counted().cacheHits, start.cacheHits + 2);
  EXPECT_EQ(painter_.Counted().sectionsDerived, 64u);  // painting derives nothing
  // Dropping the cache discards the images but leaves the counters running, so painting the first
  // button again raises the total to five.
  painter_.DropCache();
  painter_.Paint(canvas, QRect(0, 0, 75, 25), "BUTTON", SkinState::kNormal);
  EXPECT_EQ(painter_.Counted().facesMade, start.facesMade + 5);
}

TEST(SkinStateTest, StatesTakeTheirPictures) {
  // Hot and focused want picture 1, pressed wants 2 and disabled wants 3. Where the strip is too
  // short, pressed and hot take its last picture: pressed gets 1 of two and 0 of one. Disabled
  // does not, as that would show it pressed; it takes the normal picture, faded. A strip of no
  // pictures still gives index 0, so the caller must check that there is a picture.
  struct Case {
    SkinState state;
    int states;
    int picture;
    bool faded;
  } cases[] = {
      {SkinState::kNormal, 3, 0, false},  {SkinState::kHot, 3, 1, false},
      {SkinState::kPressed, 3, 2, false}, {SkinState::kFocused, 3, 1, false},
      {SkinState::kDisabled, 3, 0, true}, {SkinState::kDisabled, 4, 3, false},
      {SkinState::kPressed, 2, 1, false}, {SkinState::kPressed, 1, 0, false},
      {SkinState::kHot, 1, 0, false},     {SkinState::kDisabled, 0, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkinPictureIndex(c.state, c.states), c.picture)
        << static_cast<int>(c.state) << " of " << c.states;
    EXPECT_EQ(SkinDrawnFaded(c.state, c.states), c.faded)
        << static_cast<int>(c.state) << " of " << c.states;
  }
}

}  // namespace
