#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "platform/skin/SkinGradient.h"
#include "platform/skin/SkinPicture.h"

namespace {

using Kind = SkinPicture::Kind;

TEST(SkinValueTest, PicturesFollowTheirNotation) {
  auto glyph = SkinPicture::Parse("@0133@0000@0265@0018@3@0");
  ASSERT_TRUE(glyph);
  EXPECT_EQ(glyph->kind, Kind::kGlyph);
  EXPECT_EQ((std::array{glyph->left, glyph->top, glyph->right, glyph->bottom}),
            (std::array{133, 0, 265, 18}));
  EXPECT_EQ(glyph->states, 3);
  EXPECT_FALSE(glyph->keepsHue);
  EXPECT_TRUE(SkinPicture::Parse("@0211@0018@0277@0033@3@1")->keepsHue);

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
  for (const char* value : {"", "1;2;3;4", "1;2;3;4;5;6", "1;2;3;4;x", "1;2;3;4;5;", ";1;2;3;4",
                            "1;2;-3;4;5", "16777216;0;0;0;0"}) {
    EXPECT_TRUE(SkinGradient::Parse(value).bands.empty()) << value;
  }
}

}  // namespace
