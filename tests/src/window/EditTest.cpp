// The path box's text, and the focus rules of its named input method.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "platform/forms/ImeHook.h"
#include "platform/forms/InputMethods.h"
#include "tests/src/window/WindowSupport.h"

namespace {

QLineEdit* LineEdit(TsEdit* edit) { return static_cast<QLineEdit*>(edit->Widget()); }

TEST(PathBox, TextIsKeptByteForByteAsSet) {
  ScopedCodePage utf8(codepage::kUtf8);
  auto form = NewForm1();
  // A path whose bytes do not decode in the system code page still reads back as set.
  const std::string path = "/tmp/a\xFF\xFE.txt";
  form->sEdit1->SetText(path);
  EXPECT_EQ(form->ReadPath(), path);
  // The bytes FF and FE never occur in UTF-8, so each shows as one U+FFFD. The shown text can no
  // longer yield the bytes, which is why the path must not be read back from it.
  EXPECT_EQ(LineEdit(form->sEdit1)->text(), QString::fromUtf8("/tmp/a\uFFFD\uFFFD.txt"));
}

TEST(PathBox, WritingAnEqualTextChangesNothing) {
  auto form = NewForm1();
  QLineEdit* widget = LineEdit(form->sEdit1);
  form->sEdit1->SetText("abc");
  // The cursor serves as a marker: QLineEdit moves it to the end whenever its text is set.
  // Position 1 after the equal text shows that the widget was left alone, and 3 after "abd" shows
  // a real write.
  widget->setCursorPosition(1);
  form->sEdit1->SetText("abc");
  EXPECT_EQ(widget->cursorPosition(), 1);
  form->sEdit1->SetText("abd");
  EXPECT_EQ(widget->text(), "abd");
  EXPECT_EQ(widget->cursorPosition(), 3);
}

TEST(PathBox, TypedTextReadsInTheSystemCodePage) {
  const struct {
    int codePage;
    // The Western code page has no 过, so the one character reads as one question mark, though it
    // takes three bytes in UTF-8.
    std::string read;
  } cases[] = {{codepage::kUtf8, "a b过.txt"}, {codepage::kWestern, "a b?.txt"}};
  for (const auto& c : cases) {
    ScopedCodePage codePage(c.codePage);
    auto form = NewForm1();
    form->Show();
    // No widget has the focus until the window is active, and focusWidget would give null below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    QWidget* box = QApplication::focusWidget();
    QTest::keyClicks(box, "a b");
    // Chinese comes through the input method, as a committed text.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("过"));
    QApplication::sendEvent(box, &commit);
    QTest::keyClicks(box, ".txt");
    EXPECT_EQ(form->sEdit1->Text(), c.read) << "code page " << c.codePage;
  }
}

// Records what is switched; the layouts are named by what they are.
class FakeInputMethods : public TInputMethods {
 public:
  // Registers itself as the input methods in use, and the destructor sets them to null, not to an
  // earlier object. Keep one at a time, alive for as long as focus changes are expected.
  FakeInputMethods(std::string active, std::vector<TInputMethodInfo> installed)
      : active_(std::move(active)), installed_(std::move(installed)) {
    SetInputMethods(this);
  }
  ~FakeInputMethods() override { SetInputMethods(nullptr); }

  std::string ActiveLayout() override { return active_; }
  std::vector<TInputMethodInfo> Installed() override { return installed_; }
  void Activate(const std::string& layout) override {
    // Also updates the active layout, so a later ActiveLayout call sees the switch as it would on
    // a real system.
    active_ = layout;
    activated.push_back(layout);
  }

  // Every activation in order, repeats included; nothing clears it.
  std::vector<std::string> activated;

 private:
  std::string active_;
  std::vector<TInputMethodInfo> installed_;
};

struct ImeCase {
  const char* what;
  int codePage;
  std::string startup;
  std::vector<TInputMethodInfo> installed;
  std::vector<std::string> afterIn, afterOut;  // every activation so far
};

// Entering activates the installed layout with the given name, and leaving goes back to the
// start-up one. If the name is not installed, both steps activate the start-up layout, hence "us"
// twice. Nothing is activated when the named layout was active from the start or the code page is
// not East Asian.
TEST(InputMethod, FocusRules) {
  const std::vector<TInputMethodInfo> sogou = {{"Keyboard US", "us"}, {"SOGOU Pinyin", "sogou"}};
  const ImeCase cases[] = {
      {"installed, letter case ignored", codepage::kGbk, "us", sogou, {"sogou"}, {"sogou", "us"}},
      {"not installed", codepage::kGbk, "us", {{"Other", "other"}}, {"us"}, {"us", "us"}},
      {"the start-up layout itself", codepage::kGbk, "sogou", sogou, {}, {}},
      {"not an East Asian system", codepage::kWestern, "us", sogou, {}, {}},
  };
  for (const ImeCase& c : cases) {
    ScopedCodePage codePage(c.codePage);
    FakeInputMethods ime(c.startup, c.installed);
    imehook::FocusEntered("Sogou PINYIN");
    EXPECT_EQ(ime.activated, c.afterIn) << c.what;
    imehook::FocusLeft("Sogou PINYIN");
    EXPECT_EQ(ime.activated, c.afterOut) << c.what;
  }
}

// Through the window: the named input method comes on with the first focus, goes when the
// focus moves on, and comes back with it.
TEST(InputMethod, PathBoxSwitchesAsTheFocusMoves) {
  // The order of these locals matters: they are destroyed in reverse, so the form goes while the
  // fake and the code page are still in place.
  ScopedCodePage gbk(codepage::kGbk);
  // The name is converted to GBK bytes to match the code page set above.
  const std::string name = codepage::FromUtf16(u"中文 (简体) - 搜狗拼音输入法", codepage::kGbk);
  FakeInputMethods ime("us", {{"Keyboard US", "us"}, {name, "sogou"}});
  auto form = NewForm1();
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  EXPECT_EQ(ime.activated, std::vector<std::string>{"sogou"});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(ime.activated, (std::vector<std::string>{"sogou", "us"}));
  // One Tab has already left the box, so three more complete a round of four stops. The stops in
  // between must not switch anything, and a new control in the tab order would change the count.
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->sEdit1->Widget());
  EXPECT_EQ(ime.activated, (std::vector<std::string>{"sogou", "us", "sogou"}));
}

}  // namespace
