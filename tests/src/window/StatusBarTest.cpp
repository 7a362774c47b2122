// The status bar: panel rectangles, the text area, and what a panel shows of its text.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/forms/QtText.h"
#include "platform/forms/rules/PanelText.h"
#include "tests/src/window/WindowSupport.h"

namespace {

// The form's bar is 426 by 19. The text area keeps 4 pixels free on the left, 6 on the right, 2
// above and 3 below, so 426 - 10 gives the width 416 and 19 - 5 the height 14.
TEST(StatusBar, OnePanelCoversTheWholeBarWhateverItsWidth) {
  auto form = NewForm1();
  TsStatusBar& bar = *form->sStatusBar1;
  const std::vector<QRect> rects = bar.PanelRects();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], QRect(0, 0, 426, 19));
  EXPECT_EQ(TsStatusBar::TextArea(rects[0]), QRect(4, 2, 416, 14));
}

TEST(StatusBar, PanelsFollowTheirWidthsAndTheLastEndsAtTheRightEdge) {
  TForm form(nullptr, "TNoLayout");
  auto* bar = new TsStatusBar(&form);
  bar->SetParent(&form);
  // The last width, 70, must have no effect: the third panel starts at 50 + 100 = 150 and takes
  // what is left of the client width.
  for (int width : {50, 100, 70}) bar->Panels().Add().SetWidth(width);
  EXPECT_EQ(bar->Width(), form.ClientWidth());
  EXPECT_EQ(bar->PanelRects(), (std::vector<QRect>{QRect(0, 0, 50, 19), QRect(50, 0, 100, 19),
                                                   QRect(150, 0, form.ClientWidth() - 150, 19)}));
  // The three panels still exist, but in simple mode one rectangle spans the bar.
  bar->SetSimplePanel(true);
  EXPECT_EQ(bar->PanelRects(), (std::vector<QRect>{QRect(0, 0, form.ClientWidth(), 19)}));
}

// One call of FitPanelText: the text, the width it may take, the code page that tells where
// characters end, and the expected result. what names the case in a failure message.
struct FitCase {
  const char* what;
  std::string text;
  int width;
  int codePage;
  std::string shown;
};

// Measured one pixel per byte, so "..." is 3 wide.
TEST(StatusBar, TextIsShortenedOneCharacterAtATime) {
  const std::string gbk = "\xB9\xFD\xC2\xCB";  // two double-byte characters (过滤)
  const std::string utf8 = "过";               // one character of three bytes
  // A shortened text must fit together with its "...". In the first double-byte case the text is 7
  // wide for a width of 6; keeping one Han character would need 2 + 2 + 3 = 7, so only "ab" stays.
  // With a width of 7 that same character fits. A width of 3 would hold the dots alone, yet the
  // result is empty.
  const FitCase cases[] = {
      {"fits exactly", "abcdef", 6, codepage::kWestern, "abcdef"},
      {"one too wide", "abcdefg", 6, codepage::kWestern, "abc..."},
      {"no character remains", "abcdef", 3, codepage::kWestern, ""},
      {"one character remains", "abcdef", 4, codepage::kWestern, "a..."},
      {"no width", "abc", 0, codepage::kWestern, ""},
      {"negative width", "abc", -5, codepage::kWestern, ""},
      {"empty text", "", 10, codepage::kWestern, ""},
      {"double-byte character kept whole", "ab" + gbk + "c", 6, codepage::kGbk, "ab..."},
      {"double-byte character dropped whole", "ab" + gbk + "cd", 7, codepage::kGbk,
       "ab\xB9\xFD..."},
      {"UTF-8 character kept whole", "ab" + utf8 + "cd", 6, codepage::kUtf8, "ab..."},
      {"UTF-8 character kept", "ab" + utf8 + "cdef", 8, codepage::kUtf8, "ab" + utf8 + "..."},
  };
  for (const FitCase& c : cases) {
    const std::string shown = FitPanelText(
        c.text, c.width, [](const std::string& s) { return static_cast<int>(s.size()); },
        c.codePage);
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

TEST(StatusBar, PanelShowsFittingTextWholeAndLongTextEllipsized) {
  auto form = NewForm1();
  TsStatusBar& bar = *form->sStatusBar1;
  // The width the panel really offers its text, so the checks below follow the layout.
  const int width = TsStatusBar::TextArea(bar.PanelRects()[0]).width();
  const std::string first = bar.Panels()[0].Text();
  EXPECT_EQ(bar.ShownText(0, width), first);

  std::string longText;
  // 160 Han characters, far more than the panel can hold.
  for (int i = 0; i < 40; ++i) longText += "过滤重复";
  bar.Panels()[0].SetText(longText);
  const std::string shown = bar.ShownText(0, width);
  const QFontMetrics metrics(bar.PanelFont());
  // Must stop the test here: with fewer than 3 bytes, size() - 3 would wrap around and substr
  // would throw.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_LE(metrics.horizontalAdvance(ToQString(shown)), width);
  // The longest such text: one character more would not fit.
  const std::string kept = shown.substr(0, shown.size() - 3);
  EXPECT_EQ(longText.compare(0, kept.size(), kept), 0);
  // The 3 is the length of one of these Han characters in UTF-8, so this is the kept text plus
  // exactly one more character.
  EXPECT_GT(metrics.horizontalAdvance(ToQString(longText.substr(0, kept.size() + 3) + "...")),
            width);
}

TEST(StatusBar, EqualTextChangesNothingOtherTextRedraws) {
  int changes = 0;
  // The panel reports a change through this callback, so the counter shows how often a redraw
  // would be asked for.
  TStatusPanel panel([&changes] { ++changes; });
  panel.SetText("abc");
  EXPECT_EQ(changes, 1);
  panel.SetText("abc");
  EXPECT_EQ(changes, 1);
  panel.SetText("abd");
  EXPECT_EQ(changes, 2);
}

TEST(StatusBar, PanelTextIsDrawnInTheTextArea) {
  auto form = NewForm1();
  TsStatusBar& bar = *form->sStatusBar1;
  // The skinned bar is transparent: what lies behind it (here one colour) shows.
  const QRgb face = qRgb(10, 200, 30);
  QImage image(bar.Width(), bar.Height(), QImage::Format_ARGB32);
  image.fill(face);
  {
    // The painter lives in its own block so that it has finished with the image before the pixels
    // are read.
    QPainter painter(&image);
    bar.Paint(painter);
  }
  const QRect area = TsStatusBar::TextArea(bar.PanelRects()[0]);
  bool textInside = false;
  // QRect's bottom() and right() are the last row and column inside, so these loops leave out a
  // border of one pixel. For the area (4, 2, 416, 14) they visit rows 3 to 14 and columns 5 to
  // 418.
  for (int y = area.top() + 1; y < area.bottom(); ++y) {
    for (int x = area.left() + 1; x < area.right(); ++x) {
      textInside = textInside || image.pixel(x, y) != face;
    }
  }
  EXPECT_TRUE(textInside);
  // Nothing of the text leaves the text area's right part: the rest of the bar past the text
  // is the face colour up to the bevel.
  for (int y = area.top() + 1; y < area.bottom(); ++y) {
    // One column stands for the free space: the last one inside the border, which the layout's
    // short text must not reach.
    EXPECT_EQ(image.pixel(area.right() - 1, y), face) << "row " << y;
  }
}

}  // namespace
