// Focus and keyboard of the shown main window: first focus, tab order, and which keys click.
#include <QApplication>
#include <QTest>
#include <array>

#include "platform/forms/Application.h"
#include "tests/src/window/WindowSupport.h"

namespace {

// Drives a freshly built main window with synthetic keys and mouse clicks, then checks which
// control holds the focus and which buttons counted a click. The fixture builds and shows a new
// window for every test that uses it and puts counters in place of the buttons' handlers. Keys go
// to whatever widget has the focus at that moment, so the tests need the window to be active
// first. The closing test stands outside the fixture and works on the global Form1 and
// Application.
class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = NewForm1();
    // Counted instead of running the commands.
    TsButton* buttons[] = {form_->sButton1, form_->sButton2, form_->sButton3};
    // Capturing i by value gives each handler its own index; a reference would outlive the loop
    // variable.
    for (int i = 0; i < 3; ++i) buttons[i]->SetOnClick([this, i](TObject*) { ++clicks_[i]; });
    form_->Show();
    // Qt reports a focus widget only while the window is active, so without this wait Key could be
    // handed a null widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
  }

  std::array<int, 3> Clicks() const { return clicks_; }

  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  std::unique_ptr<TForm1> form_;
  std::array<int, 3> clicks_{};
};

TEST_F(Keyboard, PathBoxHasTheFocusWhenFirstShown) {
  EXPECT_EQ(QApplication::focusWidget(), form_->sEdit1->Widget());
}

TEST_F(Keyboard, TabCyclesThroughBoxAndButtons) {
  const QWidget* forward[] = {form_->sButton1->Widget(), form_->sButton2->Widget(),
                              form_->sButton3->Widget(), form_->sEdit1->Widget()};
  for (const QWidget* expected : forward) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected);
  }
  const QWidget* backward[] = {form_->sButton3->Widget(), form_->sButton2->Widget(),
                               form_->sButton1->Widget(), form_->sEdit1->Widget()};
  for (const QWidget* expected : backward) {
    // Qt delivers Shift+Tab as Key_Backtab with Shift held. The forward round ended on the path
    // box, so this one starts there too.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), expected);
  }
}

TEST_F(Keyboard, EnterAndEscInThePathBoxClickNothing) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) Key(key);
  EXPECT_EQ(Clicks(), (std::array<int, 3>{0, 0, 0}));
  EXPECT_TRUE(form_->Visible());
  EXPECT_EQ(QApplication::focusWidget(), form_->sEdit1->Widget());
}

TEST_F(Keyboard, EnterAndSpaceClickTheFocusedButtonAndEscDoesNot) {
  form_->sButton2->SetFocus();
  ASSERT_EQ(QApplication::focusWidget(), form_->sButton2->Widget());
  Key(Qt::Key_Return);
  Key(Qt::Key_Enter);
  Key(Qt::Key_Space);
  Key(Qt::Key_Escape);
  // Return, Enter and Space add one click each to sButton2, and Escape adds none, which makes 3.
  EXPECT_EQ(Clicks(), (std::array<int, 3>{0, 3, 0}));
  QTest::mouseClick(form_->sButton3->Widget(), Qt::LeftButton);
  EXPECT_EQ(Clicks(), (std::array<int, 3>{0, 3, 1}));
}

TEST_F(Keyboard, LabelAndStatusBarTakeNoFocus) {
  EXPECT_EQ(form_->sLabel1->Widget()->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(form_->sStatusBar1->Widget(), Qt::LeftButton);
  QTest::mouseClick(form_->sLabel1->Widget(), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), form_->sEdit1->Widget());
}

// A form that is not the application's main form hides when closed; the main form stays on
// screen and only asks the application to end.
TEST(Closing, CloseBoxHidesOtherFormsAndEndsTheProgramFromTheMainForm) {
  auto other = NewForm1();
  other->Show();
  other->Widget()->close();
  EXPECT_FALSE(other->Visible());

  Application->CreateForm(Form1);
  ASSERT_EQ(Application->MainForm(), Form1);
  Form1->Show();
  Form1->Widget()->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Form1->Visible());
  EXPECT_TRUE(Application->Terminated());
}

}  // namespace
