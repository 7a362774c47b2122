/*
 * Parses skin values written as text and checks the fields, bands and colours that come out. The
 * first character of a picture value selects its kind and also separates its fields; gradients are
 * lists of numbers parted by semicolons, five to a band. Malformed input gives no picture or no
 * bands instead of an exception. The last test turns bands into one colour per pixel, with
 * expected values worked out at pixel centres.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/skin/SkinGradient.h"
#include "platform/skin/SkinPicture.h"

namespace {

using Kind = SkinPicture::Kind;

TEST(SkinValueTest, PicturesFollowTheirNotation) {
  // The fields are left, top, right, bottom, states and the hue flag. Leading zeros do not mean
  // octal: "0133" is 133, not 91.
  auto glyph = SkinPicture::Parse("@0133@0000@0265@0018@3@0");
  ASSERT_TRUE(glyph);
  EXPECT_EQ(glyph->kind, Kind::kGlyph);
  EXPECT_EQ((std::array{glyph->left, glyph->top, glyph->right, glyph->bottom}),
            (std::array{133, 0, 265, 18}));
  EXPECT_EQ(glyph->states, 3);
  EXPECT_FALSE(glyph->keepsHue);
  EXPECT_TRUE(SkinPicture::Parse("@0211@0018@0277@0033@3@1")->keepsHue);

  // After the rectangle come the four border widths in the order left, top, right, bottom, then
  // states, mask rows, centre and side stretching. The bottom width 5 differs from the others, so
  // a swapped order would show.
  auto mask = SkinPicture::Parse("^0474^0000^0528^0036^0006^0006^0006^0005^3^1^5^1");
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->kind, Kind::kBorderMask);
  EXPECT_EQ((std::array{mask->borderLeft, mask->borderTop, mask->borderRight, mask->borderBottom}),
            (std::array{6, 6, 6, 5}));
  EXPECT_EQ(mask->states, 3);
  EXPECT_TRUE(mask->maskRows);
  EXPECT_EQ(mask->centre, 5);
  EXPECT_TRUE(mask->stretchSides);

  auto pattern = SkinPicture::Parse("~0135~0070~0299~0071~01~0");
  ASSERT_TRUE(pattern);
  EXPECT_EQ(pattern->kind, Kind::kPattern);
  EXPECT_EQ(pattern->states, 1);
  EXPECT_EQ(pattern->right, 299);

  auto glow = SkinPicture::Parse("!GLOWCLOSE.PNG!1!0!4");
  ASSERT_TRUE(glow);
  EXPECT_EQ(glow->kind, Kind::kImage);
  EXPECT_EQ(glow->image, "GLOWCLOSE.PNG");
  EXPECT_EQ(glow->drawMode, 4);
  auto border = SkinPicture::Parse("!XBORDER.PNG!2!0!3!0039!0075!0039!0038");
  ASSERT_TRUE(border);
  EXPECT_EQ(border->states, 2);
  EXPECT_EQ(border->drawMode, 3);
  EXPECT_EQ((std::array{border->borderLeft, border->borderTop, border->borderRight,
                        border->borderBottom}),
            (std::array{39, 75, 39, 38}));
  EXPECT_EQ(SkinPicture::Parse("!TL.BMP")->states, 1);  // missing fields take their defaults
}

TEST(SkinValueTest, ValuesOutsideTheNotationAreNoPicture) {
  // Among these are a right edge before the left (10 to 5), a rectangle without height, zero
  // states, a negative edge, an empty image name, and text where a number belongs.
  for (const char* value : {"N/A", "", "16249037", "TRUE", "@", "@0010", "@0010@0000@0005@0009",
                            "@0000@0000@0010@0000", "^0a^0000^0010^0010", "@0000@0000@0010@0010@0",
                            "@-001@0000@0010@0010", "!", "!!1", "~0000~0000~0010~0001~x"}) {
    EXPECT_FALSE(SkinPicture::Parse(value)) << value;
  }
}

TEST(SkinValueTest, GradientsComeInGroupsOfFive) {
  SkinGradient button = SkinGradient::Parse(
      "16777215;16117979;33;0;0;16117979;15853766;0;0;0;15853766;15983795;64;0;0;15983795;"
      "15983795;0;0;0");
  ASSERT_EQ(button.bands.size(), 4u);
  EXPECT_EQ(button.bands[0].startColor, 16777215u);
  EXPECT_EQ(button.bands[0].endColor, 16117979u);
  EXPECT_EQ(button.bands[2].percent, 64);
  EXPECT_EQ(SkinGradient::Parse("1;2;24;2;0").bands[0].mode, 2);
  // One bad field voids the whole value, even after a complete group, and so does a semicolon at
  // either end. 16777216 is one above the largest colour, 0xFFFFFF.
  for (const char* value : {"", "1;2;3;4", "1;2;3;4;5;6", "1;2;3;4;x", "1;2;3;4;5;", ";1;2;3;4",
                            "1;2;-3;4;5", "16777216;0;0;0;0"}) {
    EXPECT_TRUE(SkinGradient::Parse(value).bands.empty()) << value;
  }
}

TEST(SkinValueTest, GradientsAreSampledBandByBandFromTheirStartEdge) {
  using Direction = SkinGradient::Direction;
  // Black to white over the first half, a hard step to 100 (red 100), then red 100 to 200
  // over a quarter; the last quarter keeps the last band's end colour.
  SkinGradient gradient = SkinGradient::Parse("0;16777215;50;0;0;5;100;0;0;0;100;200;25;0;0");
  // Eight pixels give the first band four. Pixel 0 has its centre at 0.5 / 4 = 1/8, so 255 / 8
  // rounds to 32, or 0x20. The last band spans two pixels, with centres at 1/4 and 3/4: 125 and
  // 175.
  std::vector<uint32_t> colors = gradient.Sample(8);
  ASSERT_EQ(colors.size(), 8u);
  EXPECT_EQ(colors[0], 0x202020u);  // 1/8 of the way to white
  EXPECT_EQ(colors[3], 0xDFDFDFu);  // 7/8
  EXPECT_EQ(colors[4], 125u);       // past the step: a quarter into 100..200
  EXPECT_EQ(colors[5], 175u);
  EXPECT_EQ(colors[6], 200u);
  EXPECT_EQ(colors[7], 200u);
  EXPECT_EQ(gradient.Along(), Direction::kDown);

  struct Case {
    const char* value;
    Direction along;
  } directions[] = {{"0;0;100;1;0", Direction::kUp},
                    {"0;0;100;2;0;0;0;0;0;0", Direction::kRight},
                    {"0;0;100;3;0", Direction::kLeft},
                    {"0;0;100;9;0", Direction::kDown},
                    {"0;0;100;0;0;0;0;0;3;0", Direction::kDown}};  // the first band decides
  for (const Case& c : directions) EXPECT_EQ(SkinGradient::Parse(c.value).Along(), c.along);

  // Shares beyond the extent, only hard steps, no bands, no pixels.
  EXPECT_EQ(SkinGradient::Parse("10;20;100000;0;0;30;40;50;0;0").Sample(2),
            (std::vector<uint32_t>{10, 10}));
  // Bands of 0% take no room, so each pixel lies past the last band and takes its end colour, 40.
  EXPECT_EQ(SkinGradient::Parse("10;20;0;0;0;30;40;0;0;0").Sample(3),
            (std::vector<uint32_t>{40, 40, 40}));
  EXPECT_TRUE(SkinGradient{}.Sample(5).empty());
  EXPECT_TRUE(gradient.Sample(0).empty());
  // Thousands of bands cost a step each: a long value samples at once and stays in range.
  std::string many;
  // The separator goes before each band but the first, since a trailing one would void the value.
  // At 1% of 1000 pixels a band covers 10, so the first 100 bands fill the extent. The last centre
  // lies at 9.5 / 10 of band 99, and 99 * 0.05 = 4.95 rounds to 5.
  for (int i = 0; i < 5000; ++i) many += (i ? ";" : "") + std::to_string(i) + ";0;1;0;0";
  std::vector<uint32_t> sampled = SkinGradient::Parse(many).Sample(1000);
  ASSERT_EQ(sampled.size(), 1000u);
  EXPECT_EQ(sampled.back(), 5u);  // the last pixel lies 95% into band 99: 99 to 0
}

}  // namespace
