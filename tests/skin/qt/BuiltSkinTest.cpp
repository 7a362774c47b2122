#include "platform/skin/qt/BuiltSkin.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "tests/skin/qt/EncodedImage.h"

namespace {

QImage Filled(int w, int h, QColor color, QImage::Format format) {
  QImage image(w, h, format);
  image.fill(color);
  return image;
}

TEST(BuiltSkinTest, DecodesTheImagesTheSettingsNameByTheirKind) {
  const std::vector<uint8_t> bmp =
      EncodedImage(Filled(4, 3, Qt::blue, QImage::Format_RGB32), "BMP");
  const std::vector<uint8_t> png =
      EncodedImage(Filled(2, 5, QColor(10, 20, 30, 128), QImage::Format_ARGB32), "PNG");
  UnpackedSkin source;
  source.settings =
      "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.DAT\r\n"
      "[A]\r\nP=!GLOW.PNG!1!0!4\r\nB=!PIC.BMP!1!0!0\r\nWRONG=!AS.PNG\r\nJ=!PHOTO.JPG\r\n"
      "BAD=!BROKEN.PNG\r\nLOWER=!lower.png\r\nMISSING=!TL.BMP\r\n";
  source.images = {{"Master.dat", bmp}, {"Glow.png", png},  {"pic.Bmp", bmp},
                   {"As.png", bmp},     {"Photo.jpg", png}, {"Broken.png", {1, 2, 3}},
                   {"lower.png", png}};
  BuiltSkin skin(source);
  struct Case {
    const char* name;
    QSize size;  // empty: no image
  } cases[] = {
      {"MASTER.DAT", {4, 3}},  // the master bitmap is a bitmap whatever its name
      {"GLOW.PNG", {2, 5}},
      {"PIC.BMP", {4, 3}},
      {"AS.PNG", {}},     // a bitmap's bytes under a PNG name do not decode
      {"PHOTO.JPG", {}},  // neither ".BMP" nor ".PNG"
      {"BROKEN.PNG", {}},
      {"lower.png", {}},  // names as written must be upper case to find an entry
      {"TL.BMP", {}},     // no entry holds it
  };
  for (const Case& c : cases) {
    const QImage* image = skin.Image(c.name);
    if (c.size.isEmpty()) {
      EXPECT_EQ(image, nullptr) << c.name;
    } else {
      ASSERT_NE(image, nullptr) << c.name;
      EXPECT_EQ(image->size(), c.size) << c.name;
    }
  }
  ASSERT_NE(skin.MasterBitmap(), nullptr);
  EXPECT_EQ(qAlpha(skin.Image("GLOW.PNG")->pixel(0, 0)), 128);
  EXPECT_EQ(skin.Version(), "0");  // no VERSION
}

TEST(BuiltSkinTest, SectionsAreFoundAsWrittenAndValuesWithCaseIgnored) {
  UnpackedSkin source;
  source.settings = "[Edit]\r\nColor=255\r\n[BUTTON]\r\n";
  BuiltSkin skin(source);
  EXPECT_TRUE(skin.SectionExists("Edit"));
  EXPECT_FALSE(skin.SectionExists("EDIT"));  // a control naming EDIT finds no section
  EXPECT_TRUE(skin.SectionExists("BUTTON"));
  EXPECT_EQ(skin.ReadString("EDIT", "COLOR", ""), "255");
}

TEST(BuiltSkinTest, VersionIsWrittenWithAFullStop) {
  struct Case {
    const char* value;
    const char* shown;
  } cases[] = {{"6.4", "6.4"}, {"6,4", "6.4"}, {"7", "7"}, {"6.40", "6.4"}, {"x", "0"}, {"", "0"}};
  for (const Case& c : cases) {
    UnpackedSkin source;
    source.settings = std::string("[GLOBALINFO]\r\nVERSION=") + c.value + "\r\n";
    EXPECT_EQ(BuiltSkin(source).Version(), c.shown) << c.value;
  }
}

}  // namespace
