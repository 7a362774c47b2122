// The filter button run end to end on a real file: path box, save dialog, output file,
// status panel and message box, with the modal windows answered as a user would.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "platform/forms/QtText.h"
#include "tests/src/window/WindowSupport.h"
#include "tests/support/ModalAnswerer.h"

namespace {

class FilterButton : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    form_ = NewForm1();
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
  }

  std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }

  // Writes bytes exactly as given, since the file is not opened in text mode; line breaks stay as
  // the test spells them. The file is closed on return, before the program reads it.
  std::string Write(const char* name, const QByteArray& bytes) const {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Path(name);
  }

  QByteArray Read(const char* name) const {
    QFile file(dir_.filePath(name));
    // The marker makes a file that cannot be opened differ from an empty one in a failed
    // comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  // Returns only after the filter command has ended, so the answers for its dialogs must be queued
  // before.
  void ClickFilter() { QTest::mouseClick(form_->sButton2->Widget(), Qt::LeftButton); }

  // Types the name into the save dialog's name box and confirms it.
  static ModalAnswerer::Answer Save(const std::string& path) {
    // Holds a copy of path, because the answer runs after Save has returned.
    return [path](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << "the modal window is no file dialog";
      dialog->setDirectory(QFileInfo(QString::fromStdString(path)).absolutePath());
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QFileInfo(QString::fromStdString(path)).fileName());
      static_cast<QDialog*>(dialog)->accept();
    };
  }

  // Notes the box's caption and text and presses OK.
  ModalAnswerer::Answer Ok() {
    return [this](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr) << "the modal window is no message box";
      // Joining caption and text lets one comparison check both, as in "提示|过滤重复完成".
      boxes_.push_back(box->windowTitle() + "|" + box->text());
      box->button(QMessageBox::Ok)->click();
    };
  }

  // Declared first, so it is constructed before form_ and destroyed after it: the window spends
  // its whole life under UTF-8.
  ScopedCodePage utf8_{codepage::kUtf8};
  QTemporaryDir dir_;
  std::unique_ptr<TForm1> form_;
  std::vector<QString> boxes_;
};

TEST_F(FilterButton, FiltersARealFileAndReports) {
  // Three kinds of line break separate the four lines b, a, b, a. Two are repeats, so the output
  // is a and b, in sorted order and each ended by \r\n.
  const std::string input = Write("in.txt", "b\r\na\nb\ra\n");
  form_->sEdit1->SetText(input);
  {
    ModalAnswerer answers;
    answers.Then(Save(Path("out")));
    answers.Then(Ok());
    ClickFilter();
  }
  EXPECT_EQ(Read("out.txt"), "a\r\nb\r\n");
  // The name was typed as "out"; the dialog component must hold the full path with .txt added.
  EXPECT_EQ(form_->SaveDialog1->FileName, Path("out.txt"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], Qt8("提示|过滤重复完成"));
  const QString report = ToQString(form_->sStatusBar1->Panels()[0].Text());
  // The elapsed time differs between runs, so only the text before it and the unit after it are
  // checked.
  EXPECT_TRUE(report.startsWith(Qt8("待过滤数据：4条，成功删除重复数据：2条，耗时：")))
      << report.toStdString();
  EXPECT_TRUE(report.endsWith(Qt8("毫秒"))) << report.toStdString();
}

TEST_F(FilterButton, MissingFileOnlySaysSo) {
  // Noted before the click, to show that a missing file leaves the panel as it was.
  const std::string before = form_->sStatusBar1->Panels()[0].Text();
  form_->sEdit1->SetText(Path("missing.txt"));
  {
    ModalAnswerer answers;
    // The only answer queued is for a message box; a save dialog in its place would fail the box
    // check.
    answers.Then(Ok());
    ClickFilter();
  }
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], Qt8("提示|要过滤的文件不存在!"));
  EXPECT_EQ(form_->sStatusBar1->Panels()[0].Text(), before);
  // The directory started empty, so any file in it now would be output written in spite of the
  // missing input.
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
