// The forms unit's start loads Qt's translations for the user's locale: Qt's file dialogs,
// boxes and edit menus read in the desktop's language, the program's own texts unchanged.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Runtime.h"
#include "tests/support/ModalAnswerer.h"

namespace {

// The texts that Shown reads from the live widgets and ExpectShown compares with the expected
// ones.
struct QtTexts {
  QString saveTitle;
  QString openTitle;
  QString cancel;
  QString boxTitle;
  QString ok;
  QString undo;
};

QString DialogButton(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  QAbstractButton* button = buttons != nullptr ? buttons->button(which) : nullptr;
  return button != nullptr ? button->text() : "<none>";
}

// The answers are queued before anything opens and must stand in the order the dialogs are shown
// below: save, open, box. Each one reads its texts while the dialog is up and then closes it,
// which lets the blocking call return.
QtTexts Shown() {
  QtTexts shown;
  {
    ModalAnswerer answerer;
    answerer.Then([&](QWidget* modal) {
      shown.saveTitle = modal->windowTitle();
      shown.cancel = DialogButton(modal, QDialogButtonBox::Cancel);
      static_cast<QDialog*>(modal)->reject();
    });
    answerer.Then([&](QWidget* modal) {
      shown.openTitle = modal->windowTitle();
      static_cast<QDialog*>(modal)->reject();
    });
    answerer.Then([&](QWidget* modal) {
      shown.boxTitle = modal->windowTitle();
      auto* box = qobject_cast<QMessageBox*>(modal);
      QAbstractButton* ok = box != nullptr ? box->button(QMessageBox::Ok) : nullptr;
      shown.ok = ok != nullptr ? ok->text() : "<none>";
      box->accept();
    });
    TSaveDialog save(nullptr);
    save.Filter = "*.txt|*.txt";
    // Rejecting the dialog makes Execute return false.
    EXPECT_FALSE(save.Execute());
    TOpenDialog open(nullptr);
    EXPECT_FALSE(open.Execute());
    Application->MessageBox("text", "caption", MB_OK);
  }
  QLineEdit edit;
  // The caller owns this menu; declared after the edit, it is deleted before it.
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  // The entry's text before its shortcut.
  shown.undo = menu->actions().value(0) != nullptr ? menu->actions()[0]->text().section('\t', 0, 0)
                                                   : "<none>";
  return shown;
}

// Compares as std::string so that a failure prints readable text.
void ExpectShown(const QtTexts& expected) {
  const QtTexts shown = Shown();
  EXPECT_EQ(shown.saveTitle.toStdString(), expected.saveTitle.toStdString());
  EXPECT_EQ(shown.openTitle.toStdString(), expected.openTitle.toStdString());
  EXPECT_EQ(shown.cancel.toStdString(), expected.cancel.toStdString());
  EXPECT_EQ(shown.boxTitle.toStdString(), expected.boxTitle.toStdString());
  EXPECT_EQ(shown.ok.toStdString(), expected.ok.toStdString());
  EXPECT_EQ(shown.undo.toStdString(), expected.undo.toStdString());
}

// This test and the next demand different system locales, so a run under one locale can satisfy
// only one of them. The caption is the program's own text and stays untranslated in both.
TEST(ChineseDesktop, QtsDialogsBoxesAndEditMenuReadInChinese) {
  ASSERT_EQ(QLocale::system().name(), "zh_CN");
  ExpectShown({"另存为", "打开", "取消", "caption", "确定", "撤消(&U)"});
}

TEST(CDesktop, QtsTextsStayEnglish) {
  ASSERT_EQ(QLocale::system().name(), "C");
  ExpectShown({"Save As", "Open", "Cancel", "caption", "OK", "&Undo"});
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Set only when the caller has not chosen a platform, and before StartRuntime, since Qt reads it
  // when its application is created.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  // An empty folder keeps the user's own settings from influencing the dialogs.
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  // The program's own start: the forms unit makes Qt's application and loads the translations.
  StartRuntime(argc, argv);
  Halt(RUN_ALL_TESTS());
}
