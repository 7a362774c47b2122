/*
 * Confirms and cancels real file dialogs through their widgets and checks what the dialog
 * components keep, then reads both components from a hand-built form stream. Execute returns only
 * when its dialog is closed, so a test queues an answer first; the answer gets the modal window,
 * inspects it, types a name and accepts or rejects. The fixture supplies a temporary folder, an
 * active window and the UTF-8 code page, in which paths are plain std::string bytes.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/classes/Reader.h"
#include "platform/forms/DialogPlacement.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/CodePage.h"
#include "tests/support/ModalAnswerer.h"

namespace {

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    codepage::SetSystemCodePage(codepage::kUtf8);
    ASSERT_TRUE(dir_.isValid());
    window_ = std::make_unique<QWidget>();
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  void TearDown() override { codepage::SetSystemCodePage(0); }

  std::string Path(const QString& name) const { return dir_.filePath(name).toStdString(); }
  std::string MakeFile(const QString& name) const {
    QFile file(dir_.filePath(name));
    // An EXPECT, since the fatal ASSERT form cannot be used in a function that returns a value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x\r\n");
    return Path(name);
  }

  QTemporaryDir dir_;
  std::unique_ptr<QWidget> window_;
};

// Reports a wrong window but cannot stop the caller, so each answer checks the result for null
// before using it.
QFileDialog* AsFileDialog(QWidget* modal) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  EXPECT_NE(dialog, nullptr) << "the modal window is no file dialog";
  return dialog;
}

// Finds the box by the object name Qt gives it in its own dialog. The marker text keeps a missing
// box from passing as an empty one.
QString NameBox(QFileDialog* dialog) {
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  return edit != nullptr ? edit->text() : QString("<no name box>");
}

// Types a name as the user would: an absolute one changes to its folder first. (selectFile
// leaves the name box alone once it has the focus.)
void TypeName(QFileDialog* dialog, const QString& name) {
  QString typed = name;
  // "/tmp/a/input.txt" changes to "/tmp/a" and types "input.txt"; a bare "missing" is typed as it
  // is, in the current folder.
  if (QDir::isAbsolutePath(name)) {
    const QFileInfo info(name);
    dialog->setDirectory(info.absolutePath());
    typed = info.fileName();
  }
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  edit->setText(typed);
}

// QFileDialog makes accept() protected while QDialog has it public; the call is virtual, so the
// file dialog's own checks still run.
void Accept(QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); }

// Keeps a copy of the name, because the answer runs after this function has returned.
ModalAnswerer::Answer Confirm(const std::string& name) {
  return [name](QWidget* modal) {
    QFileDialog* dialog = AsFileDialog(modal);
    ASSERT_NE(dialog, nullptr);
    TypeName(dialog, QString::fromStdString(name));
    Accept(dialog);
  };
}

ModalAnswerer::Answer Cancel() {
  return [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); };
}

TEST_F(DialogsTest, FirstOpenDialogIsEmptyWithOneTypeThenOffersTheConfirmedPath) {
  TOpenDialog open(nullptr);
  const std::string file = MakeFile("input.txt");
  // A label and a pattern separated by a bar form one entry, so the type box must hold one item.
  open.Filter = "*.txt|*.txt";
  ModalAnswerer answerer;
  answerer.Then([&](QWidget* modal) {
    QFileDialog* dialog = AsFileDialog(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(NameBox(dialog), "");
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 1);
    EXPECT_EQ(types->itemText(0), "*.txt");
    EXPECT_EQ(dialog->windowTitle(), QFileDialog::tr("Open"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    // The helpers look for Qt's own child widgets, which a native dialog would not have.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(dialog->isSizeGripEnabled());
    EXPECT_EQ(dialog->defaultSuffix(), "");
    EXPECT_FALSE(window_->isEnabled());
    // Placed by the rule on the monitor of the active window.
    EXPECT_EQ(dialog->pos(),
              DialogPosition(window_->screen()->geometry(), dialog->frameGeometry().size()));
    TypeName(dialog, QString::fromStdString(file));
    Accept(dialog);
  });
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, file);
  // Counts from 1, so this is the first and only entry.
  EXPECT_EQ(open.FilterIndex, 1);
  EXPECT_TRUE(window_->isEnabled());

  // The same component is run again: the path confirmed above must come back split into its folder
  // and its name.
  answerer.Then([&](QWidget* modal) {
    QFileDialog* dialog = AsFileDialog(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->directory().absolutePath(), dir_.path());
    EXPECT_EQ(NameBox(dialog), "input.txt");
    EXPECT_EQ(dialog->selectedFiles().value(0).toStdString(), file);
    dialog->reject();
  });
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.FileName, file) << "Cancel keeps the name confirmed earlier";
  EXPECT_EQ(open.Filter, "*.txt|*.txt");
}

TEST_F(DialogsTest, TypedMissingFileComesBackAsAFullPath) {
  TOpenDialog open(nullptr);
  open.Filter = "*.txt|*.txt";
  ModalAnswerer answerer;
  answerer.Then([&](QWidget* modal) {
    QFileDialog* dialog = AsFileDialog(modal);
    ASSERT_NE(dialog, nullptr);
    // A relative name is resolved against the dialog's folder, so the folder is set before typing.
    dialog->setDirectory(dir_.path());
    TypeName(dialog, "missing");
    Accept(dialog);
  });
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, Path("missing")) << "no must-exist check, no default extension";
}

TEST_F(DialogsTest, SaveDialogAsksNoQuestionAndOffersTheCorrectedName) {
  TSaveDialog save(nullptr);
  save.Filter = "*.txt|*.txt";
  // The file must really exist, or the second half could not show that no overwrite question
  // comes.
  const std::string existing = MakeFile("out.txt");
  ModalAnswerer answerer;  // an overwrite question would be an unexpected modal window
  answerer.Then([&](QWidget* modal) {
    QFileDialog* dialog = AsFileDialog(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QFileDialog::tr("Save As"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // No such file was made, and the name has no extension, so an added one would show in
    // FileName.
    TypeName(dialog, QString::fromStdString(Path("result")));
    Accept(dialog);
  });
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, Path("result")) << "the dialog adds no extension";

  // The filter command stores its corrected name; the next dialog offers it and confirming it
  // at once targets the existing file without a question.
  save.FileName = existing;
  answerer.Then([&](QWidget* modal) {
    QFileDialog* dialog = AsFileDialog(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(NameBox(dialog), "out.txt");
    Accept(dialog);
  });
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, existing);
}

TEST_F(DialogsTest, StoredNameIsOfferedCutTo260AndATooLongConfirmationAnswersFalse) {
  TOpenDialog open(nullptr);
  const std::string folder = dir_.path().toStdString() + "/";
  // Pads the path to exactly 300 bytes: a folder part of 20 gets 280 letters. The folder part must
  // be shorter than 300, or the unsigned subtraction wraps.
  open.FileName = folder + std::string(300 - folder.size(), 'n');
  ModalAnswerer answerer;
  answerer.Then([&](QWidget* modal) {
    QFileDialog* dialog = AsFileDialog(modal);
    ASSERT_NE(dialog, nullptr);
    // Of the 300 stored bytes the dialog is offered the first 260, while FileName itself stays
    // whole.
    EXPECT_EQ(dialog->selectedFiles().value(0).toStdString(), open.FileName.substr(0, 260));
    dialog->reject();
  });
  EXPECT_FALSE(open.Execute());

  // A path of more than 259 bytes through short folder names: delivered by Qt, but not by
  // the name buffer.
  QString deep = dir_.path();
  while (deep.size() < 280) deep += "/" + QString(40, 'd');
  ASSERT_TRUE(QDir().mkpath(deep));
  const std::string before = open.FileName;
  answerer.Then(Confirm((deep + "/x.txt").toStdString()));
  // The user's answer was OK, yet the result is that of a cancel, and the stored name must not
  // change.
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.FileName, before);

  // The failed confirmation must leave the component usable, so a further dialog is opened and
  // cancelled.
  answerer.Then(Cancel());
  EXPECT_FALSE(open.Execute());
}

// A minimal form root for reading the dialogs from a form stream.
class TTestRoot : public TComponent {
 public:
  TTestRoot() : TComponent(nullptr) {}
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  const TClassInfo& ClassInfo() const override {
    static const TClassInfo info = [] {
      TClassInfo i;
      i.className = "TTestRoot";
      return i;
    }();
    return info;
  }
};

// One length byte, then the text without a terminator: "Left" becomes 4, L, e, f, t. The length
// must fit in a byte, so 255 characters is the limit.
void ShortString(std::vector<uint8_t>& out, const std::string& text) {
  out.push_back(static_cast<uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

TEST(DialogClasses, ReadFromAFormStreamWithTheirDesignPositions) {
  // The stream opens with this signature; the root's class name, its own name and its properties
  // follow, then its children.
  std::vector<uint8_t> stream = {'T', 'P', 'F', '0'};
  ShortString(stream, "TTestRoot");
  ShortString(stream, "Root");
  stream.push_back(0);  // no properties of the root
  for (const auto& [cls, name, left, top] : {std::tuple{"TOpenDialog", "OpenDialog1", 200, 40},
                                             std::tuple{"TSaveDialog", "SaveDialog1", 168, 48}}) {
    ShortString(stream, cls);
    ShortString(stream, name);
    ShortString(stream, "Left");
    // Sixteen-bit values are stored low byte first. 200 and 168 are above 127 and so need this
    // type, and the fixed high byte of 0 limits left to 255.
    stream.insert(stream.end(),
                  {static_cast<uint8_t>(TValueType::vaInt16), static_cast<uint8_t>(left), 0});
    ShortString(stream, "Top");
    // 40 and 48 fit in a signed byte, so between them the two properties exercise both integer
    // sizes.
    stream.insert(stream.end(),
                  {static_cast<uint8_t>(TValueType::vaInt8), static_cast<uint8_t>(top)});
    stream.insert(stream.end(), {0, 0});  // end of properties, no children
  }
  stream.insert(stream.end(), {0, 0});

  TTestRoot root;
  ReadComponent(root, stream);
  auto* open = dynamic_cast<TOpenDialog*>(root.FindComponent("OpenDialog1"));
  auto* save = dynamic_cast<TSaveDialog*>(root.FindComponent("SaveDialog1"));
  ASSERT_NE(open, nullptr);
  ASSERT_NE(save, nullptr);
  // Shows that the class name in the stream picked an open dialog and not a save dialog, which the
  // first cast alone might not tell.
  EXPECT_EQ(dynamic_cast<TSaveDialog*>(open), nullptr);
  EXPECT_EQ(open->DesignLeft, 200);
  EXPECT_EQ(open->DesignTop, 40);
  EXPECT_EQ(save->DesignLeft, 168);
  EXPECT_EQ(save->DesignTop, 48);
  // Every other setting keeps its default.
  EXPECT_EQ(open->Filter, "");
  EXPECT_EQ(open->FileName, "");
  EXPECT_EQ(save->FilterIndex, 1);
}

}  // namespace
