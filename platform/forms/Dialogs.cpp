/*
 * Runs the open and save dialogs on one Execute, which differs between them only by IsSaveDialog.
 * The component's fields are copied into a Qt dialog, the dialog runs modally, and the result is
 * written back after its checks have passed. The class descriptions name the fields a form layout
 * may set and how to create the components; RegisterDialogClasses hands them to the registry.
 */
#include "platform/forms/Dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QShowEvent>

#include "platform/classes/Reader.h"
#include "platform/forms/DialogPlacement.h"
#include "platform/forms/FrameProvider.h"
#include "platform/forms/ModalScope.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/QtNameFilter.h"
#include "platform/forms/QtText.h"
#include "platform/forms/rules/FileFilter.h"
#include "platform/system/CodePage.h"
#include "platform/system/MbcsText.h"

namespace {

// The size of the platform's name buffer: a name is offered cut to this many bytes, and a
// confirmed name that does not fit with its terminating zero is not delivered.
constexpr size_t kNameBuffer = 260;

// Qt's own file dialog, placed on the monitor of the noted window once it has its size and
// before it first appears.
class PlacedFileDialog : public QFileDialog {
 public:
  explicit PlacedFileDialog(const QRect& monitor) : monitor_(monitor) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as when a minimized window
    // returns; neither these nor a second showing may undo a move by the user.
    if (!event->spontaneous() && !placed_) {
      placed_ = true;
      move(DialogPosition(monitor_, OuterSize(*this)));
    }
  }

 private:
  QRect monitor_;
  bool placed_ = false;
};

const TClassInfo& OpenDialogClass() {
  static const TClassInfo info = [] {
    TClassInfo i;
    i.className = "TOpenDialog";
    i.create = [](TComponent* owner) -> TComponent* { return new TOpenDialog(owner); };
    i.properties = {
        IntegerProperty("Left", &TOpenDialog::DesignLeft),
        IntegerProperty("Top", &TOpenDialog::DesignTop),
        StringProperty("DefaultExt", &TOpenDialog::DefaultExt),
        StringProperty("FileName", &TOpenDialog::FileName),
        StringProperty("Filter", &TOpenDialog::Filter),
        IntegerProperty("FilterIndex", &TOpenDialog::FilterIndex),
        StringProperty("InitialDir", &TOpenDialog::InitialDir),
        StringProperty("Title", &TOpenDialog::Title),
    };
    return i;
  }();
  return info;
}

const TClassInfo& SaveDialogClass() {
  static const TClassInfo info = [] {
    TClassInfo i;
    i.className = "TSaveDialog";
    // The save dialog lists no properties itself; the parent link leads to the class that does.
    i.parent = &OpenDialogClass();
    i.create = [](TComponent* owner) -> TComponent* { return new TSaveDialog(owner); };
    return i;
  }();
  return info;
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

const TClassInfo& TOpenDialog::ClassInfo() const { return OpenDialogClass(); }

const TClassInfo& TSaveDialog::ClassInfo() const { return SaveDialogClass(); }

bool TOpenDialog::Execute() {
  const int codePage = codepage::SystemCodePage();
  // Declared before the dialog, so the scope outlives it; the window it noted decides the monitor.
  ModalScope scope;

  PlacedFileDialog dialog(DialogMonitor(scope.ActiveWindow()));
  // The placing in showEvent and the attached frame work on Qt's widget, which a native dialog
  // would replace.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // No overwrite question, no must-exist check: a typed name of a missing file is returned.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(IsSaveDialog() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setSizeGripEnabled(true);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (!Title.empty()) dialog.setWindowTitle(ToQString(Title));
  if (!DefaultExt.empty()) dialog.setDefaultSuffix(ToQString(DefaultExt));
  if (!InitialDir.empty()) dialog.setDirectory(ToQString(InitialDir));

  QStringList nameFilters;
  for (const TFileType& type : ParseFilter(Filter, codePage)) {
    nameFilters.append(QtNameFilter(type, codePage));
  }
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    // FilterIndex counts from 1. With three filters, 3 selects nameFilters[2], while 0 or 4 falls
    // back to the first.
    const int index = FilterIndex >= 1 && FilterIndex <= nameFilters.size() ? FilterIndex : 1;
    dialog.selectNameFilter(nameFilters[index - 1]);
  }

  // The cut concerns the offered name; FileName itself stays whole if the user cancels.
  const std::string_view offered = mbcs::Cut(FileName, kNameBuffer, codePage);
  if (!offered.empty()) dialog.selectFile(ToQString(std::string(offered)));

  // The frame has to be in place before exec, which shows the dialog and returns when it closes.
  AttachFrame(dialog, TWindowKind::wkFileDialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return false;
  std::string name = FromQString(files.first());
  // A name of 259 bytes still fits with its zero; one of 260 is reported like a cancel, with
  // FileName and FilterIndex untouched.
  if (name.size() + 1 > kNameBuffer) return false;

  FileName = std::move(name);
  if (!nameFilters.isEmpty()) {
    // The filter is found again by its text, so of two identical entries the first is reported,
    // and one not found gives 1.
    const qsizetype selected = nameFilters.indexOf(dialog.selectedNameFilter());
    FilterIndex = selected >= 0 ? static_cast<int>(selected) + 1 : 1;
  }
  return true;
}

void RegisterDialogClasses() {
  RegisterClass(&OpenDialogClass());
  RegisterClass(&SaveDialogClass());
}
