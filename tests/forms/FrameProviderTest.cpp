/*
 * Checks that forms, message boxes and file dialogs are sized and placed correctly when their
 * frame is drawn inside the window. The fixture installs one recording provider before each test
 * and takes it out afterwards, so the windows reach it through the global setting and are never
 * handed it directly. The tests then compare the recorded window kinds and the real geometry with
 * what the margins call for.
 */
#include "platform/forms/FrameProvider.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <memory>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/DialogPlacement.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Placement.h"
#include "tests/support/ModalAnswerer.h"

namespace {

// A frame drawn inside the window: frameless, with borders and a title bar as contents margins.
class InWindowFrame : public TFrameProvider {
 public:
  // Left, top, right, bottom: the frame adds 8 to a window's width and 34 to its height.
  static constexpr QMargins kFrame{4, 30, 4, 4};

  void AttachFrame(QWidget& window, TWindowKind kind) override {
    kinds.push_back(kind);
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setContentsMargins(kFrame);
  }

  // One entry for each AttachFrame call, in call order, so a window framed twice would show up as
  // an extra entry.
  std::vector<TWindowKind> kinds;
};

class TPlainForm : public TForm {
 public:
  TPlainForm() : TForm(nullptr, "TPLAINFORM") {}
};

class FrameProviderTest : public ::testing::Test {
 protected:
  void SetUp() override { SetFrameProvider(&frame_); }
  // The provider is a member of the fixture, so it must be uninstalled before the fixture is
  // destroyed.
  void TearDown() override { SetFrameProvider(nullptr); }

  InWindowFrame frame_;
};

TEST_F(FrameProviderTest, FormKeepsItsClientSizeInsideTheFrameAndIsCentredWithIt) {
  TPlainForm form;
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  form.SetClientWidth(426);
  form.SetClientHeight(104);
  form.SetPosition(TPosition::poScreenCenter);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));

  EXPECT_EQ(frame_.kinds, std::vector<TWindowKind>{TWindowKind::wkForm});
  EXPECT_EQ(form.ClientArea()->geometry(), QRect(4, 30, 426, 104));
  // 426 + 4 + 4 wide and 104 + 30 + 4 high.
  EXPECT_EQ(form.Widget()->size(), QSize(434, 138));
  // Centred as a whole, with whatever frame the platform adds outside the window.
  EXPECT_EQ(form.Widget()->frameGeometry().topLeft(),
            CenteredPosition(QGuiApplication::primaryScreen()->geometry(),
                             form.Widget()->frameGeometry().size()));

  // Later changes of the client size keep the frame around it.
  form.SetClientHeight(120);
  EXPECT_EQ(form.Widget()->size(), QSize(434, 154));
  EXPECT_EQ(form.ClientArea()->geometry(), QRect(4, 30, 426, 120));
}

TEST_F(FrameProviderTest, BoxesAndFileDialogsAreFramedOnceAndPlacedWithTheirFrame) {
  // Filled in while each modal window is open and checked after both have closed.
  QSize boxSize;
  QPoint boxCentre;
  QPoint dialogPos;
  QSize dialogSize;
  {
    ModalAnswerer answerer;
    answerer.Then([&](QWidget* modal) {
      boxSize = modal->size();
      boxCentre = modal->geometry().center();
      EXPECT_EQ(modal->contentsMargins(), InWindowFrame::kFrame);
      static_cast<QMessageBox*>(modal)->accept();
    });
    answerer.Then([&](QWidget* modal) {
      dialogPos = modal->pos();
      dialogSize = modal->size();
      static_cast<QDialog*>(modal)->reject();
    });
    Application->MessageBox("text", "caption", MB_OK);
    TSaveDialog save(nullptr);
    save.Filter = "*.txt|*.txt";
    EXPECT_FALSE(save.Execute());
  }
  EXPECT_EQ(frame_.kinds,
            (std::vector<TWindowKind>{TWindowKind::wkMessageBox, TWindowKind::wkFileDialog}));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Centres are whole pixels, so rounding may shift each axis slightly.
  EXPECT_LE((boxCentre - screen.center()).manhattanLength(), 2);
  EXPECT_EQ(dialogPos, DialogPosition(screen, dialogSize));
}

}  // namespace
