// Scaling the layout to the screen, and placing the window centred on it.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "platform/forms/Placement.h"
#include "platform/forms/rules/Scaling.h"
#include "tests/src/window/WindowSupport.h"

namespace {

QRect Geometry(TControl* control) { return control->Widget()->geometry(); }

struct ScaleCase {
  int ppi;
  int measured;  // height of "0" in the window font once its height is adjusted
  int fontHeight;
  QSize client;
  int editLeft, editRight;
};

// The rule through its seam: the font height follows the resolution, and the measured
// height of "0" against 13 scales the rest.
TEST(Scaling, FontFirstThenTheMeasuredTextHeight) {
  const ScaleCase cases[] = {
      {96, 13, -11, {426, 104}, 88, 369},    // the layout's own screen
      {120, 16, -14, {524, 128}, 108, 454},  // the 120 dpi example
      {120, 13, -14, {426, 104}, 88, 369},   // a font that still measures 13: no scaling
      {144, 20, -17, {655, 160}, 135, 568},
  };
  for (const ScaleCase& c : cases) {
    ScopedScreenPpi ppi(c.ppi);
    ScopedLayout layout(
        ReplacedOnce(LayoutText(), "PixelsPerInch = 96", "Scaled = False\n  PixelsPerInch = 96"));
    auto form = NewForm1();
    int measuredFont = 0;
    form->ScaleToScreen(c.ppi, [&](const TFont& font) {
      measuredFont = font.Height();
      return c.measured;
    });
    const std::string at =
        " at " + std::to_string(c.ppi) + " dpi measuring " + std::to_string(c.measured);
    EXPECT_EQ(measuredFont, c.fontHeight) << at;
    EXPECT_EQ(form->Font().Height(), c.fontHeight) << at;
    EXPECT_EQ(form->ClientArea()->size(), c.client) << at;
    EXPECT_EQ(form->Widget()->size(), c.client) << at;
    EXPECT_EQ(Geometry(form->sEdit1).left(), c.editLeft) << at;
    EXPECT_EQ(Geometry(form->sEdit1).right() + 1, c.editRight) << at;
    // The status bar keeps its height at the foot, across the whole width.
    EXPECT_EQ(Geometry(form->sStatusBar1), QRect(0, c.client.height() - 19, c.client.width(), 19))
        << at;
    // The buttons follow the window font.
    EXPECT_TRUE(form->sButton2->Font() == form->Font()) << at;
    QLabel* label = static_cast<QLabel*>(form->sLabel1->Widget());
    EXPECT_EQ(label->size(), label->sizeHint()) << at;
  }
}

// The same rule with the fonts of this machine: at 120 dpi the window font is 14 pixels high,
// in which "0" measures 16.
TEST(Scaling, RealFontsAt120Dpi) {
  ScopedScreenPpi ppi(120);
  auto form = NewForm1();
  EXPECT_EQ(form->Font().Height(), -14);
  EXPECT_EQ(TForm::TextHeightOf(form->Font()), 16);
  EXPECT_EQ(form->ClientArea()->size(), QSize(524, 128));
  EXPECT_EQ(Geometry(form->sEdit1).left(), 108);
  EXPECT_EQ(Geometry(form->sEdit1).right() + 1, 454);
  EXPECT_EQ(Geometry(form->sStatusBar1), QRect(0, 109, 524, 19));
  // The label's and the path box's own fonts: 11 pixels are 7 points at 120 dpi, times 16 / 13
  // makes 9 points, 15 pixels.
  for (TControl* c :
       {static_cast<TControl*>(form->sLabel1), static_cast<TControl*>(form->sEdit1)}) {
    EXPECT_EQ(c->Font().Size(), 9) << c->Name();
    EXPECT_EQ(c->Font().Height(), -15) << c->Name();
  }
  QLabel* label = static_cast<QLabel*>(form->sLabel1->Widget());
  EXPECT_EQ(label->size(), label->sizeHint());
  EXPECT_EQ(label->geometry().topLeft(), QPoint(MulDiv(16, 16, 13), MulDiv(16, 16, 13)));
}

TEST(Scaling, MulDivRoundsHalvesAwayFromZero) {
  const struct {
    int number, numerator, denominator, result;
  } cases[] = {{-11, 120, 96, -14}, {88, 16, 13, 108}, {369, 16, 13, 454}, {1, 1, 2, 1},
               {-1, 1, 2, -1},      {5, 3, -2, -8},    {7, 0, 3, 0},       {7, 3, 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << " * " << c.numerator << " / " << c.denominator;
  }
}

struct CentreCase {
  const char* what;
  QRect screen;
  QSize outer;
  QPoint expected;
};

TEST(Centring, HalfTheFreeSpaceTruncatedAndNeverNegative) {
  const CentreCase cases[] = {
      {"full HD", QRect(0, 0, 1920, 1080), QSize(432, 133), QPoint(744, 473)},
      {"odd free space truncates", QRect(0, 0, 801, 601), QSize(430, 108), QPoint(185, 246)},
      {"screen smaller than the window", QRect(0, 0, 400, 100), QSize(432, 133), QPoint(0, 0)},
      {"narrower only", QRect(0, 0, 431, 800), QSize(432, 133), QPoint(0, 333)},
      {"screen not at the origin", QRect(1920, 0, 1280, 1024), QSize(432, 133), QPoint(2344, 445)},
  };
  for (const CentreCase& c : cases) {
    EXPECT_EQ(CenteredPosition(c.screen, c.outer), c.expected) << c.what;
  }
}

// Shown, the window's frame, not only its client area, is centred on the primary screen,
// whatever Left and Top the layout stores.
TEST(Centring, FirstShowingCentresTheOuterWindow) {
  auto form = NewForm1();
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect frame = form->Widget()->frameGeometry();
  EXPECT_GT(frame.width(), 426);  // the offscreen platform's frame counts
  EXPECT_EQ(frame.topLeft(),
            QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2));
  EXPECT_NE(frame.topLeft(), QPoint(459, 226));
}

TEST(Centring, WindowLargerThanTheScreenOpensAtTheTopLeftCorner) {
  // At this resolution the scaled window is larger than the offscreen screen both ways.
  ScopedScreenPpi ppi(960);
  auto form = NewForm1();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  ASSERT_GT(form->Widget()->width(), screen.width());
  ASSERT_GT(form->Widget()->height(), screen.height());
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
  EXPECT_EQ(form->Widget()->frameGeometry().topLeft(), screen.topLeft());
}

}  // namespace
