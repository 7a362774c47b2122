/*
 * Opens message boxes and error boxes over a live Qt window and checks their look and what they
 * leave behind. A call that opens a box returns only once the box is closed, so its answer is
 * queued in a ModalAnswerer beforehand. Record copies the box's properties into a SeenBox and
 * presses OK, and the test compares them afterwards. The system code page is shared state: set-up
 * makes it UTF-8, to suit the literals here, and tear-down sets it to 0.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/forms/Application.h"
#include "platform/forms/ModalScope.h"
#include "platform/system/CodePage.h"
#include "tests/support/ModalAnswerer.h"

namespace {

// Reads the bytes in the code page set at the time of the call, so it must run before a test
// changes that setting.
QString FromSystem(const std::string& text) {
  return QString::fromStdU16String(codepage::ToUtf16(text, codepage::SystemCodePage()));
}

// A shown, active top-level window standing in for the main window.
class BoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    codepage::SetSystemCodePage(codepage::kUtf8);
    window_ = std::make_unique<QWidget>();
    window_->resize(300, 100);
    window_->show();
    window_->activateWindow();
    // The tests on centring and on giving back the activation rely on this window being the active
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  void TearDown() override { codepage::SetSystemCodePage(0); }

  std::unique_ptr<QWidget> window_;
};

// Zero buttons, non-modal and an enabled window are values no shown box should give, so a box that
// was never recorded fails the checks.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  Qt::WindowModality modality = Qt::NonModal;
  bool windowEnabled = true;
  QPoint centreOffset;
};

// The answer holds seen by reference and runs later, so seen must outlive the answerer; the tests
// declare it outside the answerer's block.
ModalAnswerer::Answer Record(SeenBox& seen, QWidget* window) {
  return [&seen, window](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = static_cast<int>(box->buttons().size());
    seen.modality = box->windowModality();
    // Must be read while the box is open, since the window is enabled again once it closes.
    seen.windowEnabled = window->isEnabled();
    // QRect::center() rounds to whole pixels, a width of 300 from 0 giving (0 + 299) / 2 = 149, so
    // the test allows a difference of one.
    seen.centreOffset = box->frameGeometry().center() - box->screen()->geometry().center();
    // Comes last, because the click ends the box.
    box->button(QMessageBox::Ok)->click();
  };
}

TEST_F(BoxesTest, MessageBoxHasCaptionTextNoIconOneOkAndDisablesTheOtherWindows) {
  SeenBox seen;
  {
    ModalAnswerer answerer;
    answerer.Then(Record(seen, window_.get()));
    EXPECT_EQ(Application->MessageBox("要过滤的文件不存在!", "提示", MB_OK), IDOK);
  }
  EXPECT_EQ(seen.title, QString::fromUtf8("提示"));
  EXPECT_EQ(seen.text, QString::fromUtf8("要过滤的文件不存在!"));
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_FALSE(seen.windowEnabled);
  // Centred on the monitor of the window that was active.
  EXPECT_LE(std::abs(seen.centreOffset.x()), 1);
  EXPECT_LE(std::abs(seen.centreOffset.y()), 1);
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

TEST_F(BoxesTest, MessageBoxTextsAreSystemCodePageBytes) {
  // Replaces the UTF-8 of the set-up, so the same call must now read two bytes as one Chinese
  // character: four title bytes give two characters.
  codepage::SetSystemCodePage(codepage::kGbk);
  SeenBox seen;
  {
    ModalAnswerer answerer;
    answerer.Then(Record(seen, window_.get()));
    // "提示" and "过滤重复完成" as GBK bytes; "<b>" stays plain text.
    Application->MessageBox("\xB9\xFD\xC2\xCB\xD6\xD8\xB8\xB4\xCD\xEA\xB3\xC9<b>",
                            "\xCC\xE1\xCA\xBE", MB_OK);
  }
  EXPECT_EQ(seen.title, QString::fromUtf8("提示"));
  EXPECT_EQ(seen.text, QString::fromUtf8("过滤重复完成<b>"));
}

TEST_F(BoxesTest, EscapedExceptionShowsTheDefaultErrorBoxAndTheProgramGoesOn) {
  // The expected texts show the rule for the full stop: it is added after a letter or a Chinese
  // character, but not after ")" or a full stop already there.
  struct Case {
    const char* name;
    std::function<void()> raise;
    const char* shown;
  } cases[] = {
      {"Exception", [] { throw EOutOfMemory("Out of memory"); }, "Out of memory."},
      {"list index", [] { throw EStringListError("List index out of bounds (7)"); },
       "List index out of bounds (7)"},
      {"bad_alloc", [] { throw std::bad_alloc(); }, "Out of memory."},
      {"std::exception", [] { throw std::runtime_error("broken"); }, "broken."},
      {"Chinese", [] { throw Exception("过滤发生了错误"); }, "过滤发生了错误."},
      {"ends with full stop", [] { throw EReadError("Stream read error."); }, "Stream read error."},
  };
  for (const Case& c : cases) {
    SeenBox seen;
    // Stays false when the exception cuts the body short, while reaching the checks shows that
    // SafeCall itself returned.
    bool after = false;
    {
      ModalAnswerer answerer;
      answerer.Then(Record(seen, window_.get()));
      SafeCall(nullptr, [&] {
        c.raise();
        after = true;
      });
    }
    EXPECT_FALSE(after) << c.name;
    EXPECT_EQ(seen.text.toStdString(), c.shown) << c.name;
    EXPECT_EQ(seen.title, FromSystem(Application->Title())) << c.name;
    EXPECT_EQ(seen.icon, QMessageBox::Critical) << c.name;
    EXPECT_EQ(seen.buttons, 1) << c.name;
    EXPECT_TRUE(window_->isEnabled()) << c.name;
  }
}

TEST_F(BoxesTest, AbortIsDroppedSilentlyAndMouseCaptureIsCancelled) {
  ModalAnswerer answerer;  // no answer: any box fails the test
  window_->grabMouse();
  ASSERT_EQ(QWidget::mouseGrabber(), window_.get());
  SafeCall(nullptr, [] { throw EAbort(); });
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  // Runs the event loop for a moment, so that a box opened late would still meet the answerer.
  QTest::qWait(30);
  EXPECT_TRUE(window_->isEnabled());
}

TEST_F(BoxesTest, ModalScopeReenablesAndReactivatesAlsoWhenAnExceptionUnwinds) {
  // A second window shows that the scope disables more than the active one.
  QWidget other;
  other.show();
  try {
    ModalScope scope;
    EXPECT_EQ(scope.ActiveWindow(), window_.get());
    EXPECT_FALSE(window_->isEnabled());
    EXPECT_FALSE(other.isEnabled());
    // Moves the activation away, so that window_ being active at the end is the work of the
    // scope's destructor, which runs before the handler is entered.
    other.activateWindow();
    throw EAbort();
  } catch (const EAbort&) {
  }
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_TRUE(other.isEnabled());
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

}  // namespace
