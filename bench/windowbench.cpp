// windowbench INPUT OUTPUT: the real main window (offscreen) built from its layout and drawn
// by its skin, INPUT typed into its path box, its filter button clicked, the save dialog answered
// with OUTPUT and the closing message box with OK. Prints the status report as UTF-8 on stdout;
// exits 0 after the closing message of a successful run and 1 otherwise.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <string>

#include "platform/forms/Application.h"
#include "platform/forms/FormClasses.h"
#include "platform/skinpack/SkinPack.h"
#include "platform/skinpack/SkinStyle.h"
#include "platform/system/CodePage.h"
#include "src/FixedTexts.h"
#include "src/Unit1.h"

namespace {

std::string Utf8(const std::string& text) {
  return codepage::Convert(text, codepage::SystemCodePage(), codepage::kUtf8);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: windowbench INPUT OUTPUT\n");
    return 2;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication qt(argc, argv);
  Application = new TApplication(nullptr);
  RegisterFormClasses();
  RegisterSkinPackClasses();
  Application->CreateForm(Form1);
  Form1->Show();
  if (dynamic_cast<SkinStyle*>(QApplication::style()) == nullptr) {
    std::fprintf(stderr, "the skin does not draw the window\n");
    return 1;
  }
  Form1->sEdit1->SetText(argv[1]);

  const QFileInfo output(QString::fromLocal8Bit(argv[2]));
  const std::string done =
      codepage::Convert(fixedtexts::kFilterDone, codepage::kGbk, codepage::SystemCodePage());
  bool succeeded = false;
  // The user's answers: the save name, then OK on the closing box.
  QTimer answers;
  QObject::connect(&answers, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      dialog->setDirectory(output.absolutePath());
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(output.fileName());
      static_cast<QDialog*>(dialog)->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      const QString text = box->text();
      std::fprintf(stderr, "%s\n", text.toUtf8().constData());
      succeeded = codepage::FromUtf16(text.toStdU16String(), codepage::SystemCodePage()) == done;
      box->button(QMessageBox::Ok)->click();
    }
  });
  answers.start(5);
  // The button's own click, through the layer's dispatch.
  auto* button = qobject_cast<QPushButton*>(Form1->sButton2->Widget());
  if (button == nullptr) {
    std::fprintf(stderr, "the filter button is no push button\n");
    return 1;
  }
  button->click();
  answers.stop();

  std::printf("%s\n", Utf8(Form1->sStatusBar1->Panels()[0].Text()).c_str());
  Application->DestroyForms();
  delete Application;
  Application = nullptr;
  return succeeded ? 0 : 1;
}
