/*
 * Presses the real main window's buttons while its modal dialogs are answered by callbacks queued
 * beforehand. A click returns only when its command has ended, so every answer has to be queued
 * with Then before the click, in the order the dialogs open. Zero timers slip further clicks into
 * a running command through its message processing. The fixture replaces the globals Application
 * and Form1, so SetUp and TearDown must alternate.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/FormClasses.h"
#include "platform/system/CodePage.h"
#include "src/Unit1.h"
#include "tests/support/ModalAnswerer.h"

namespace {

// The real main window as the application's main form, on an application object of its own
// so that a test's terminate request stays in the test.
class ChooseLeaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    codepage::SetSystemCodePage(codepage::kUtf8);
    ASSERT_TRUE(dir_.isValid());
    // Kept for TearDown. The new object has to be in place before CreateForm, which is called on
    // it.
    saved_ = Application;
    Application = new TApplication(nullptr);
    RegisterFormClasses();
    Application->CreateForm(Form1);
    Form1->Show();
  }
  void TearDown() override {
    // The forms go first, while their application object still exists; Form1 is then cleared so
    // that it does not point to a destroyed window.
    Application->DestroyForms();
    Form1 = nullptr;
    delete Application;
    Application = saved_;
    codepage::SetSystemCodePage(0);
  }

  std::string Path(const QString& name) const { return dir_.filePath(name).toStdString(); }
  // A file of count lines, every line twice.
  std::string MakeInput(const QString& name, int count) const {
    QFile file(dir_.filePath(name));
    // A function that returns a value cannot use ASSERT_TRUE, which returns nothing.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Halving i pairs the lines: a count of 4 writes 0, 0, 1, 1, and 20000 lines hold 10000
    // different ones. An odd count would leave the last line single.
    for (int i = 0; i < count; ++i) file.write(QByteArray::number(i / 2) + "\r\n");
    return Path(name);
  }
  static void Click(TsButton* button) {
    auto* push = qobject_cast<QPushButton*>(button->Widget());
    ASSERT_NE(push, nullptr);
    // Runs the handler before returning, with every dialog it opens.
    push->click();
  }

  QTemporaryDir dir_;
  TApplication* saved_ = nullptr;
};

QFileDialog* FileDialog(QWidget* modal) { return qobject_cast<QFileDialog*>(modal); }

// Builds an answer that confirms path in a file dialog. It runs later, so it holds its own copy of
// path, while offered, which may be null, must outlive it.
ModalAnswerer::Answer ConfirmName(const std::string& path, std::vector<std::string>* offered) {
  return [path, offered](QWidget* modal) {
    QFileDialog* dialog = FileDialog(modal);
    ASSERT_NE(dialog, nullptr);
    // Read before the name box is overwritten, so it is the name the program proposed.
    if (offered != nullptr) offered->push_back(dialog->selectedFiles().value(0).toStdString());
    const QFileInfo info(QString::fromStdString(path));
    dialog->setDirectory(info.absolutePath());
    // fileNameEdit is an object name inside Qt's own file dialog; a native dialog has no such
    // child.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(info.fileName());
    // QFileDialog makes accept protected, but it is public in QDialog. The call is virtual, so the
    // file dialog's own checks still run.
    static_cast<QDialog*>(dialog)->accept();
  };
}

ModalAnswerer::Answer CancelDialog() {
  return [](QWidget* modal) {
    ASSERT_NE(FileDialog(modal), nullptr);
    static_cast<QDialog*>(modal)->reject();
  };
}

ModalAnswerer::Answer Ok(std::vector<QString>* texts) {
  return [texts](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    texts->push_back(box->text());
    box->button(QMessageBox::Ok)->click();
  };
}

TEST_F(ChooseLeaveTest, ChooseFillsThePathBoxCancelKeepsTypedTextAndOffersTheLastChoice) {
  const std::string first = MakeInput("first.txt", 4);
  std::vector<std::string> offered;
  ModalAnswerer answerer;
  answerer.Then(ConfirmName(first, &offered));
  Click(Form1->sButton1);
  EXPECT_EQ(Form1->sEdit1->Text(), first);
  EXPECT_EQ(Form1->OpenDialog1->Filter, "*.txt|*.txt");

  // Typed text survives a Cancel; the dialog offers the name last confirmed in it.
  Form1->sEdit1->SetText("typed by hand");
  answerer.Then([&](QWidget* modal) {
    QFileDialog* dialog = FileDialog(modal);
    ASSERT_NE(dialog, nullptr);
    offered.push_back(dialog->selectedFiles().value(0).toStdString());
    // The single filter *.txt must give exactly one entry in the type list.
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->count(), 1);
    dialog->reject();
  });
  Click(Form1->sButton1);
  EXPECT_EQ(Form1->sEdit1->Text(), "typed by hand");
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1], first);

  // A typed name of a missing file comes back as a full path, and the filter command then
  // finds no file.
  std::vector<QString> boxes;
  // The open dialog leaves the name without an extension, whereas the save dialog of the nested
  // test turns "nested" into "nested.txt".
  answerer.Then(ConfirmName(Path("absent"), nullptr));
  Click(Form1->sButton1);
  EXPECT_EQ(Form1->sEdit1->Text(), Path("absent"));
  // One answer is enough: the command is expected to show its message box and no save dialog.
  answerer.Then(Ok(&boxes));
  Click(Form1->sButton2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], QString::fromUtf8("要过滤的文件不存在!"));
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(ChooseLeaveTest, LeaveDuringThePassLetsTheCommandFinishWithItsSave) {
  struct Case {
    const char* name;
    bool save;
  } cases[] = {{"save", true}, {"cancel", false}};
  for (const Case& c : cases) {
    // The fixture's SetUp has already run, so each case first tears that window down. A fresh
    // application object keeps the terminate request of one case out of the next. The directory
    // stays, hence the output name per case.
    TearDown();
    SetUp();
    Form1->sEdit1->SetText(MakeInput("input.txt", 20000));
    const std::string output = Path(QString("out-%1.txt").arg(c.name));
    bool leftDuringPass = false;
    // Queued before the command starts, so the pass's message processing takes it.
    QTimer::singleShot(0, [&] {
      // Taken by the pass's message processing, before any dialog of the command.
      leftDuringPass = QApplication::activeModalWidget() == nullptr;
      Click(Form1->sButton3);
    });
    std::vector<QString> boxes;
    ModalAnswerer answerer;
    // Runs when the save dialog opens, and by then the leave click must have happened. The answer
    // built inside is called at once with the same dialog.
    answerer.Then([&, c](QWidget* modal) {
      EXPECT_TRUE(leftDuringPass) << c.name;
      if (c.save) {
        ConfirmName(output, nullptr)(modal);
      } else {
        CancelDialog()(modal);
      }
    });
    // A cancelled save shows no message box, so queueing an answer for it would leave that answer
    // unused.
    if (c.save) answerer.Then(Ok(&boxes));
    Click(Form1->sButton2);

    EXPECT_TRUE(leftDuringPass) << c.name;
    // Has to come before processEvents, after which the termination is expected to show.
    EXPECT_TRUE(Form1->Visible()) << c.name << ": the window stays until the loop ends";
    QCoreApplication::processEvents();
    EXPECT_TRUE(Application->Terminated()) << c.name;
    EXPECT_EQ(QFile::exists(QString::fromStdString(output)), c.save) << c.name;
    if (c.save) {
      ASSERT_EQ(boxes.size(), 1u) << c.name;
      EXPECT_EQ(boxes[0], QString::fromUtf8("过滤重复完成")) << c.name;
      // Only the start is compared, since the time taken varies from run to run.
      EXPECT_TRUE(Form1->sStatusBar1->Panels()[0].Text().starts_with(
          "待过滤数据：20000条，成功删除重复数据：10000条，耗时："))
          << c.name;
      QFile file(QString::fromStdString(output));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll().count("\r\n"), 10000) << c.name;
    } else {
      EXPECT_TRUE(boxes.empty()) << c.name;
      // A cancelled save leaves both counts at 0, although the pass went over 20000 lines.
      EXPECT_EQ(Form1->sStatusBar1->Panels()[0].Text(), "待过滤数据：0条，成功删除重复数据：0条")
          << c.name;
    }
  }
}

TEST_F(ChooseLeaveTest, FilterStartedDuringThePassRunsNestedAndTheOuterOneGoesOn) {
  Form1->sEdit1->SetText(MakeInput("input.txt", 20000));
  bool nestedStarted = false;
  // The second click runs its whole command, dialog and message box included, inside this
  // callback. The outer command waits below it on the stack, which sets the order of the four
  // answers.
  QTimer::singleShot(0, [&] {
    nestedStarted = QApplication::activeModalWidget() == nullptr;
    Click(Form1->sButton2);
  });
  std::vector<std::string> offered;
  std::vector<QString> boxes;
  ModalAnswerer answerer;
  // The nested run saves first; the outer run's dialog then offers the corrected name.
  answerer.Then(ConfirmName(Path("nested"), &offered));
  answerer.Then(Ok(&boxes));
  answerer.Then(ConfirmName(Path("outer.txt"), &offered));
  answerer.Then(Ok(&boxes));
  Click(Form1->sButton2);

  EXPECT_TRUE(nestedStarted);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1], Path("nested.txt"));
  // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(boxes, (std::vector<QString>{QString::fromUtf8("过滤重复完成"),
                                         QString::fromUtf8("过滤重复完成")}));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("nested.txt"))));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("outer.txt"))));
  EXPECT_FALSE(Application->Terminated());
}

}  // namespace
