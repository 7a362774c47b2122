// The skin's frames of windows: the client size kept inside the frame, the outer size used for
// placement, the title buttons' places, states and answers, the window menu, and dialogs and
// boxes framed once with their answers unchanged.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "platform/forms/Application.h"
#include "platform/forms/CompositorWatch.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Placement.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/SkinFrames.h"
#include "platform/skinpack/SkinManager.h"
#include "platform/skinpack/SkinStyle.h"
#include "platform/skinpack/SkinTitleBar.h"
#include "platform/skinpack/SkinWindowMenu.h"
#include "platform/skinpack/SkinnedFrame.h"
#include "tests/skin/BuiltinSkinFile.h"
#include "tests/support/ModalAnswerer.h"

namespace {

using Button = SkinTitleBar::Button;

// Most window tests here show this form. Its client area of 426 by 104 pixels is the base of the
// sizes they expect, and the absent biMaximize is why the maximize button has no rectangle.
class TPlainForm : public TForm {
 public:
  TPlainForm() : TForm(nullptr, "TPLAINFORM") {
    SetBorderStyle(TFormBorderStyle::bsSingle);
    // Border icons are a bit set with one bit for each TBorderIcon value, so each enumerator is
    // shifted into place before the two are joined.
    SetBorderIcons((1u << static_cast<unsigned>(TBorderIcon::biSystemMenu)) |
                   (1u << static_cast<unsigned>(TBorderIcon::biMinimize)));
    SetCaption("Caption");
    SetClientWidth(426);
    SetClientHeight(104);
    SetPosition(TPosition::poScreenCenter);
  }
};

// The built-in skin in use, as the main window's manager has it once loading has ended.
class SkinFramesTest : public ::testing::Test {
 protected:
  // The order follows a layout being read: the item must exist before SetSkinName looks for it,
  // and the skin becomes active only in Loaded(). Without that last call SkinDrawing would have no
  // current skin and the assertion would end the test before its body runs.
  void SetUp() override {
    application_ = std::make_unique<TApplication>(nullptr);
    manager_ = std::make_unique<TsSkinManager>(nullptr);
    TsStoredSkin& item = manager_->AddInternalSkin();
    item.SetName("Sapphire (internal)");
    item.SetData(BuiltinSkinFile("Sapphire.asz"));
    manager_->SetLoading(true);
    manager_->SetSkinName("Sapphire (internal)");
    manager_->SetLoading(false);
    manager_->Loaded();
    ASSERT_NE(SkinDrawing::Current(), nullptr);
  }
  // Takes things down in the reverse order of SetUp, so the manager never outlives the application
  // it was made under.
  void TearDown() override {
    manager_.reset();
    application_.reset();
  }

  // Clicks the title button as the mouse does: press and release over it.
  static void Click(SkinTitleBar& bar, Button button) {
    // ButtonRect is in the title bar's own coordinates, which is also what the QTest calls expect
    // for a position on that widget.
    const QPoint centre = bar.ButtonRect(button).center();
    QTest::mouseMove(&bar, centre);
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, centre);
    // Checked between press and release, the only moment the pressed state can be seen. It is an
    // EXPECT, so the release is still sent when the check fails and no button stays held down.
    EXPECT_EQ(bar.ButtonState(button), SkinState::kPressed);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, centre);
  }

  std::unique_ptr<TApplication> application_;
  std::unique_ptr<TsSkinManager> manager_;
};

TEST_F(SkinFramesTest, FormKeepsItsClientSizeInsideTheFrameAndIsCentredAsAWhole) {
  TPlainForm form;
  form.Show();
  // Sizes and positions are read only once the window is really on the screen; before that they
  // may not be final.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  QWidget* window = form.Widget();
  SkinnedFrame* frame = SkinnedFrame::Of(*window);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);

  // FORM's borders are 4 pixels, the skin's caption 30.
  EXPECT_EQ(window->contentsMargins(), QMargins(4, 30, 4, 4));
  // The client area begins where the left and top margins end and keeps the size the form asked
  // for, so the frame is added around it instead of being cut out of it.
  EXPECT_EQ(form.ClientArea()->geometry(), QRect(4, 30, 426, 104));
  // The outer size is the client size plus the margins: 4 + 426 + 4 = 434 wide and 30 + 104 + 4 =
  // 138 high.
  EXPECT_EQ(window->size(), QSize(434, 138));
  // Centring must use the outer 434 by 138. Centring by the client size would put the window 4
  // pixels too far right and 17 too far down, half of the 8 and 34 pixels that the frame adds.
  EXPECT_EQ(window->frameGeometry().topLeft(),
            CenteredPosition(QGuiApplication::primaryScreen()->geometry(),
                             window->frameGeometry().size()));
  // The title bar covers the full outer width, side borders included, so positions inside it are
  // also positions inside the window.
  EXPECT_EQ(frame->TitleBar().geometry(), QRect(0, 0, 434, 30));
}

TEST_F(SkinFramesTest, TitleButtonsStandRightToLeftAnswerTheMouseAndCloseTheForm) {
  TPlainForm form;
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  SkinTitleBar& bar = SkinnedFrame::Of(*form.Widget())->TitleBar();

  const QRect close = bar.ButtonRect(Button::kClose);
  const QRect minimize = bar.ButtonRect(Button::kMinimize);
  EXPECT_TRUE(bar.ButtonRect(Button::kMaximize).isEmpty()) << "the form has no maximize box";
  // The glyphs' own sizes, hanging from the top edge, one pixel overlapping (BISPACE -1).
  EXPECT_EQ(close, QRect(434 - 4 - 44, 0, 44, 18));
  // Close starts at 434 - 4 - 44 = 386, so minimize starts at 386 + 1 - 26 = 361. With a width of
  // 26 its last column is 386, the very column where close begins: that is the one shared pixel.
  EXPECT_EQ(minimize, QRect(close.left() + 1 - 26, 0, 26, 18));
  EXPECT_LT(bar.IconRect().right(), minimize.left());

  // Without a window manager a window cannot be minimized: its button is disabled.
  EXPECT_EQ(bar.ButtonState(Button::kMinimize), SkinState::kDisabled);
  EXPECT_EQ(bar.ButtonState(Button::kClose), SkinState::kNormal);
  QTest::mouseMove(&bar, close.center());
  EXPECT_EQ(bar.ButtonState(Button::kClose), SkinState::kHot);
  // This point is at x = 346, left of both buttons, and at y = 20, below their 18 rows, so the
  // pointer is over neither of them.
  QTest::mouseMove(&bar, QPoint(close.left() - 40, 20));
  EXPECT_EQ(bar.ButtonState(Button::kClose), SkinState::kNormal);

  // A press that leaves the button before its release clicks nothing.
  QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, close.center());
  QTest::mouseMove(&bar, QPoint(10, 20));
  // While the mouse button is held, the close button remembers the press: with the pointer
  // elsewhere it shows hot, neither pressed nor normal.
  EXPECT_EQ(bar.ButtonState(Button::kClose), SkinState::kHot);
  QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
  EXPECT_TRUE(form.Visible());

  // The close button is the form's close request: a form other than the main one hides.
  Click(bar, Button::kClose);
  EXPECT_FALSE(form.Visible());
}

TEST_F(SkinFramesTest, WindowMenuHasTheSystemMenusEntriesEnabledAsTheWindowAllows) {
  TPlainForm form;
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  int moved = 0;
  SkinWindowMenuActions actions;
  // The form offers a minimize box, yet the entry is still expected to be disabled. The box alone
  // is not enough; the window manager must be able to minimize as well.
  actions.minimizeBox = true;
  actions.move = [&moved] { ++moved; };
  actions.minimize = [] {};
  actions.close = [] {};
  // The caller owns the menu that MakeSkinWindowMenu returns, hence the unique_ptr.
  std::unique_ptr<QMenu> menu(MakeSkinWindowMenu(*form.Widget(), actions));
  struct Entry {
    QString text;
    bool enabled;
  };
  std::vector<Entry> entries;
  for (QAction* action : menu->actions()) {
    // Separators are left out so that the table below lists only entries with a text, and its
    // indexes match those of the collected entries.
    if (!action->isSeparator()) entries.push_back({action->text(), action->isEnabled()});
  }
  const std::vector<std::pair<const char*, bool>> expected = {
      {"&Restore", false},  {"&Move", true},
      {"&Size", false},     {"Mi&nimize", false},  // no window manager here
      {"Ma&ximize", false}, {"&Close", true}};
  // Fatal on purpose: the loop below indexes entries by the length of expected and would run past
  // its end if the menu were shorter.
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // The texts are compared with their ampersands, so the keyboard mnemonics are checked too.
    EXPECT_EQ(entries[i].text, QString(expected[i].first)) << i;
    EXPECT_EQ(entries[i].enabled, expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(menu->actions().back()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));

  // A chosen entry runs once the menu has closed.
  menu->actions()[1]->trigger();
  // trigger() has only queued the move action; it runs when processEvents() delivers the queued
  // call. Index 1 counts separators as well, and is Move because none stands before it.
  EXPECT_EQ(moved, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(moved, 1);
}

TEST_F(SkinFramesTest, BoxesAndFileDialogsAreFramedOnceAndTheCloseButtonAnswersAsEsc) {
  // Starts at a value no count can have, so the check for 1 fails if the answering callback never
  // ran.
  int frames = -1;
  QMargins margins;
  ModalAnswerer answerer;
  // The answer is set up before the box opens, because MessageBox does not return until the box is
  // closed. What the test wants to know is copied out inside the callback, while the box still
  // exists.
  answerer.Then([&](QWidget* modal) {
    // findChildren searches the whole tree below the box, so a second frame at any depth would
    // raise the count to 2.
    frames = static_cast<int>(modal->findChildren<SkinnedFrame*>().size());
    margins = modal->contentsMargins();
    Click(SkinnedFrame::Of(*modal)->TitleBar(), Button::kClose);
  });
  // The box has only an OK button, so closing it from the title bar gives IDOK, just as Esc would.
  EXPECT_EQ(application_->MessageBox("text", "caption", MB_OK), IDOK);
  EXPECT_EQ(frames, 1);
  // DIALOG's borders are 4 pixels.
  EXPECT_EQ(margins, QMargins(4, 30, 4, 4));

  TSaveDialog save(nullptr);
  save.Filter = "*.txt|*.txt";
  save.FileName = "kept.txt";
  answerer.Then([&](QWidget* modal) {
    frames = static_cast<int>(modal->findChildren<SkinnedFrame*>().size());
    Click(SkinnedFrame::Of(*modal)->TitleBar(), Button::kClose);
  });
  // Closing the dialog from the title bar counts as cancelling: Execute returns false, and the
  // file name set beforehand must come back untouched.
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(save.FileName, "kept.txt");

  // A box that Qt opens on its own is framed as it is polished.
  answerer.Then([&](QWidget* modal) {
    frames = static_cast<int>(modal->findChildren<SkinnedFrame*>().size());
    static_cast<QMessageBox*>(modal)->accept();
  });
  QMessageBox::information(nullptr, "title", "text");
  EXPECT_EQ(frames, 1);
}

TEST_F(SkinFramesTest, ABoxIsWideEnoughForItsWholeCaptionAndShowsNoIcon) {
  const QString caption = "A caption much longer than the text of its box";
  int shown = 0;
  int needed = 0;
  // Starts true so that a callback that never ran fails the last check; the two widths, both 0,
  // would pass on their own.
  bool icon = true;
  ModalAnswerer answerer;
  answerer.Then([&](QWidget* modal) {
    SkinTitleBar& bar = SkinnedFrame::Of(*modal)->TitleBar();
    shown = bar.CaptionRect().width();
    // Measures the caption in the application's font. The box's own text is only "OK?", so a width
    // taken from the text alone would cut the caption short.
    needed = QFontMetrics(QApplication::font()).horizontalAdvance(caption);
    icon = !bar.IconRect().isEmpty();
    static_cast<QMessageBox*>(modal)->accept();
  });
  application_->MessageBox("OK?", caption.toStdString(), MB_OK);
  EXPECT_GE(shown, needed);
  EXPECT_FALSE(icon);
}

// A compositing manager that the test says runs, or does not.
class FakeCompositor : public CompositorWatch {
 public:
  // Makes itself the compositor watch in use from construction until destruction. The tests create
  // it before their form, so it is in place before the first window shows and is removed only
  // after the form has gone.
  explicit FakeCompositor(bool running) : CompositorWatch(running) { SetCompositor(this); }
  ~FakeCompositor() override { SetCompositor(nullptr); }
  // Takes effect at once for whoever follows the watch: the glow test expects the glow to come and
  // go with this call, without any mouse movement.
  void Set(bool running) { SetRunning(running); }
};

TEST_F(SkinFramesTest, ADialogsChildrenAreDrawnFromTheSectionsOfTheirKind) {
  struct Seen {
    std::string name;  // object name, or class name
    std::string section;
  };
  std::vector<Seen> seen;
  // Runs while the dialog is open and keeps only strings, so nothing in seen depends on widgets
  // that disappear with the dialog.
  auto record = [&seen](QWidget* modal) {
    for (QWidget* child : modal->findChildren<QWidget*>()) {
      // Widgets without an object name are recorded by their class, which is how the buttons are
      // found below as "QPushButton".
      const std::string name = child->objectName().isEmpty() ? child->metaObject()->className()
                                                             : child->objectName().toStdString();
      seen.push_back({name, SkinSectionOf(child)});
    }
  };
  // Gives the section of the first widget recorded under the name, so several push buttons are
  // judged by the first. The "(missing)" answer keeps a widget that was not found apart from one
  // that was found but has the empty section.
  auto sectionOf = [&seen](const std::string& name) {
    for (const Seen& entry : seen) {
      if (entry.name == name) return entry.section;
    }
    return std::string("(missing)");
  };

  ModalAnswerer answerer;
  answerer.Then([&](QWidget* modal) {
    record(modal);
    static_cast<QDialog*>(modal)->reject();
  });
  TSaveDialog save(nullptr);
  save.Filter = "*.txt|*.txt";
  EXPECT_FALSE(save.Execute());
  const struct {
    const char* child;
    const char* section;
  } fileDialog[] = {
      {"fileNameEdit", "EDIT"}, {"listView", "EDIT"},        {"treeView", "EDIT"},
      {"sidebar", "EDIT"},      {"lookInCombo", "COMBOBOX"}, {"fileTypeCombo", "COMBOBOX"},
      {"fileNameLabel", ""},    {"QPushButton", "BUTTON"},
  };
  // The names are the ones Qt gives the parts of its own file dialog. An empty section means that
  // the widget is not drawn from the skin, as with a plain label.
  for (const auto& c : fileDialog) EXPECT_EQ(sectionOf(c.child), c.section) << c.child;

  // Without this, a QPushButton left over from the file dialog would answer for the message box.
  seen.clear();
  answerer.Then([&](QWidget* modal) {
    record(modal);
    static_cast<QMessageBox*>(modal)->accept();
  });
  application_->MessageBox("text", "caption", MB_OK);
  EXPECT_EQ(sectionOf("qt_msgbox_label"), "");
  EXPECT_EQ(sectionOf("QPushButton"), "BUTTON");
}

// Needs no skin and no fixture: the section follows from the kind of widget alone.
TEST(SkinFramesKinds, EachKindOfChildHasItsSection) {
  QWidget parent;
  QComboBox editable(&parent);
  // Only an editable combo box has a line edit; otherwise lineEdit() in the table below would be
  // null and dereferenced in the loop.
  editable.setEditable(true);
  QSpinBox spin(&parent);
  QFrame panel(&parent);
  // Panel and line are both plain QFrames, so only the frame shape can tell them apart: a styled
  // panel gets PANEL, a horizontal line gets nothing.
  panel.setFrameShape(QFrame::StyledPanel);
  QFrame line(&parent);
  line.setFrameShape(QFrame::HLine);
  QPushButton push(&parent);
  QToolButton tool(&parent);
  QCheckBox check(&parent);
  QRadioButton radio(&parent);
  QGroupBox group(&parent);
  QLineEdit edit(&parent);
  QListView list(&parent);
  QTabWidget tabs(&parent);
  QLabel label(&parent);
  // QLabel derives from QFrame, so a boxed label shows that having a frame shape does not by
  // itself make a widget a panel.
  label.setFrameShape(QFrame::Box);
  const struct {
    const char* name;
    const QWidget* widget;
    const char* section;
  } cases[] = {
      {"push button", &push, "BUTTON"},
      {"tool button", &tool, nullptr},
      {"check box", &check, "CHECKBOX"},
      {"radio button", &radio, "CHECKBOX"},
      {"group box", &group, "GROUPBOX"},
      {"line edit", &edit, "EDIT"},
      {"list view", &list, "EDIT"},
      {"combo box", &editable, "COMBOBOX"},
      {"combo box's own line edit", editable.lineEdit(), nullptr},
      {"spin box", &spin, "SPEEDBUTTON_SMALL"},
      {"tab widget", &tabs, "PAGECONTROL"},
      {"panel", &panel, "PANEL"},
      {"line", &line, nullptr},
      {"framed label", &label, nullptr},
  };
  for (const auto& c : cases) {
    const char* section = SkinFrames::SectionForKind(*c.widget);
    // SectionForKind gives null for a kind without a section, and a std::string must not be built
    // from null, so both sides turn it into "none" first.
    EXPECT_EQ(std::string(section ? section : "none"), std::string(c.section ? c.section : "none"))
        << c.name;
  }
}

TEST_F(SkinFramesTest, PopUpMenusAreSkinnedOnlyWithoutACompositorAndTheWindowMenuAlways) {
  FakeCompositor compositor(false);
  TPlainForm form;
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  QMenu menu;
  menu.addAction("entry");
  std::unique_ptr<QMenu> windowMenu(MakeSkinWindowMenu(*form.Widget(), {}));
  QComboBox combo(form.ClientArea());
  combo.addItems({"a", "b"});
  combo.show();

  // Decided as each menu opens.
  menu.popup(QPoint(10, 10));
  windowMenu->popup(QPoint(10, 10));
  EXPECT_EQ(SkinSectionOf(&menu), "MAINMENU");
  EXPECT_EQ(SkinSectionOf(windowMenu.get()), "MAINMENU");
  menu.hide();
  windowMenu->hide();

  // The same two menu objects open again, so a choice remembered from their first opening would
  // show up here.
  compositor.Set(true);
  menu.popup(QPoint(10, 10));
  windowMenu->popup(QPoint(10, 10));
  EXPECT_EQ(SkinSectionOf(&menu), "");
  // The window menu belongs to the skinned frame and keeps its section in both cases; only the
  // ordinary menu changes.
  EXPECT_EQ(SkinSectionOf(windowMenu.get()), "MAINMENU");
  menu.hide();
  windowMenu->hide();

  // A combo box's list is no pop-up menu.
  compositor.Set(false);
  combo.showPopup();
  QWidget* list = combo.view()->window();
  // Makes sure the list has a top-level window of its own; otherwise the next check would look at
  // the form instead.
  ASSERT_NE(list, form.Widget());
  EXPECT_EQ(SkinSectionOf(list), "");
  combo.hidePopup();
}

TEST_F(SkinFramesTest, AHotTitleButtonGlowsOnlyWhereACompositorRuns) {
  FakeCompositor compositor(false);
  TPlainForm form;
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  SkinTitleBar& bar = SkinnedFrame::Of(*form.Widget())->TitleBar();
  const QRect close = bar.ButtonRect(Button::kClose);
  QTest::mouseMove(&bar, close.center());
  ASSERT_EQ(bar.ButtonState(Button::kClose), SkinState::kHot);
  EXPECT_EQ(bar.ShownGlow(), nullptr);

  compositor.Set(true);
  // The compositor starts while the button is already hot, and the glow must appear without
  // another mouse event. Its size is the button's 44 by 18 plus 10 on each side, 64 by 38, placed
  // in screen coordinates.
  const QWidget* glow = bar.ShownGlow();
  ASSERT_NE(glow, nullptr);
  // BICONCLOSEGLOWMARGIN 10 around the button.
  EXPECT_EQ(glow->geometry(),
            QRect(bar.mapToGlobal(close.topLeft()) - QPoint(10, 10), close.size() + QSize(20, 20)));

  // A Leave while the pointer stays on the button (the glow mapped under it) keeps it hot.
  QCursor::setPos(bar.mapToGlobal(close.center()));
  // The event is sent by hand after the cursor was put on the button. The bar has to go by where
  // the pointer is and not by the event alone, or the glow would switch itself off as soon as it
  // appeared.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&bar, &leave);
  EXPECT_EQ(bar.ButtonState(Button::kClose), SkinState::kHot);
  EXPECT_NE(bar.ShownGlow(), nullptr);

  // Stopping the compositor takes the glow away even though the button has not been left.
  compositor.Set(false);
  EXPECT_EQ(bar.ShownGlow(), nullptr);
}

TEST_F(SkinFramesTest, WindowsShownAfterTheSkinHasGoneKeepTheWindowManagersFrame) {
  // The skin is switched off before the form is made, so this covers windows shown afterwards, not
  // ones already framed.
  manager_->SetActive(false);
  TPlainForm form;
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  EXPECT_EQ(SkinnedFrame::Of(*form.Widget()), nullptr);
  EXPECT_FALSE(form.Widget()->windowFlags() & Qt::FramelessWindowHint);
  // With no skin frame the window is exactly the client size, 426 by 104, instead of 434 by 138.
  EXPECT_EQ(form.Widget()->size(), QSize(426, 104));
}

}  // namespace
