/*
 * Connects the main window's layout names to C++ members and carries out its commands. Two
 * constant tables pair names with typed setters and with handler methods; SetField and
 * MethodAddress search them without regard to case and pass unknown names to TForm. The click
 * handlers and the host methods then work through the component pointers, which are null until
 * SetField fills them, so the layout has to be read before any of them runs.
 */
#include "src/Unit1.h"

#include <strings.h>

#include "platform/forms/Application.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Paths.h"
#include "platform/system/TickCount.h"
#include "src/FilterCommand.h"

TForm1* Form1 = nullptr;

namespace {

// A registered field: its name and how a component is stored into it, or false when the
// component is not of the field's class.
struct FieldEntry {
  const char* name;
  bool (*set)(TForm1& form, TComponent* component);
};

// The member pointer is a template argument, so every instantiation has the same plain function
// type and fields of different classes fit in one table. On a class mismatch the field keeps its
// old value.
template <class T, T* TForm1::*field>
bool Store(TForm1& form, TComponent* component) {
  auto* typed = dynamic_cast<T*>(component);
  if (typed == nullptr) return false;
  form.*field = typed;
  return true;
}

// In declaration order.
constexpr FieldEntry kFields[] = {
    {"sLabel1", &Store<TsLabel, &TForm1::sLabel1>},
    {"sEdit1", &Store<TsEdit, &TForm1::sEdit1>},
    {"sButton1", &Store<TsButton, &TForm1::sButton1>},
    {"sButton2", &Store<TsButton, &TForm1::sButton2>},
    {"sButton3", &Store<TsButton, &TForm1::sButton3>},
    {"OpenDialog1", &Store<TOpenDialog, &TForm1::OpenDialog1>},
    {"SaveDialog1", &Store<TSaveDialog, &TForm1::SaveDialog1>},
    {"sStatusBar1", &Store<TsStatusBar, &TForm1::sStatusBar1>},
    {"sSkinManager1", &Store<TsSkinManager, &TForm1::sSkinManager1>},
};

struct MethodEntry {
  const char* name;
  void (TForm1::*method)(TObject* sender);
};

constexpr MethodEntry kMethods[] = {
    {"sButton1Click", &TForm1::sButton1Click},
    {"sButton2Click", &TForm1::sButton2Click},
    {"sButton3Click", &TForm1::sButton3Click},
};

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TForm1";
  info.parent = &TForm::StaticClassInfo();
  return info;
}

}  // namespace

// The layout is read in the body, after the base constructor and the nullptr initialisers of the
// fields. Read any earlier, virtual calls would miss this class's overrides and the initialisers
// would wipe stored pointers.
TForm1::TForm1(TComponent* owner) : TForm(owner, "TForm1") { ReadLayout(); }

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const TClassInfo& TForm1::ClassInfo() const {
  static const TClassInfo info = MakeClassInfo();
  return info;
}

TNotifyEvent TForm1::MethodAddress(const std::string& name) {
  for (const MethodEntry& entry : kMethods) {
    if (strcasecmp(entry.name, name.c_str()) == 0) {
      // The closure holds a bare this, so the event must not be called after the form is
      // destroyed. A lookup of "SBUTTON1CLICK" also ends here, bound to sButton1Click.
      return [this, method = entry.method](TObject* sender) { (this->*method)(sender); };
    }
  }
  return TForm::MethodAddress(name);
}

bool TForm1::SetField(const std::string& name, TComponent* component) {
  for (const FieldEntry& entry : kFields) {
    if (strcasecmp(entry.name, name.c_str()) != 0) continue;
    // A component of another class under a field's name would be used as that class.
    if (!entry.set(*this, component)) {
      throw EReadError("Invalid component class " + component->ClassInfo().className +
                       " for field " + entry.name);
    }
    return true;
  }
  return TForm::SetField(name, component);
}

std::vector<std::string> TForm1::FieldNames() const {
  std::vector<std::string> names;
  for (const FieldEntry& entry : kFields) names.emplace_back(entry.name);
  return names;
}

void TForm1::sButton1Click(TObject*) {
  OpenDialog1->Filter = "*.txt|*.txt";
  // When Execute returns false the path in the edit stays as it was.
  if (OpenDialog1->Execute()) sEdit1->SetText(OpenDialog1->FileName);
}

void TForm1::sButton2Click(TObject*) { RunFilterCommand(*this); }

void TForm1::sButton3Click(TObject*) { Close(); }

std::string TForm1::ReadPath() { return sEdit1->Text(); }

bool TForm1::FileExists(const std::string& path) { return paths::FileExists(path); }

void TForm1::ShowMessage(const std::string& text, const std::string& caption) {
  Application->MessageBox(text, caption, MB_OK);
}

void TForm1::ProcessMessages() { Application->ProcessMessages(); }

uint32_t TForm1::TickCount() { return GetTickCount(); }

void TForm1::SetSaveFilter(const std::string& filter) { SaveDialog1->Filter = filter; }

bool TForm1::ExecuteSaveDialog() { return SaveDialog1->Execute(); }

std::string TForm1::SaveFileName() { return SaveDialog1->FileName; }

void TForm1::SetSaveFileName(const std::string& name) { SaveDialog1->FileName = name; }

// Index 0 requires the status bar to have at least one panel, which this code does not create.
void TForm1::SetReport(const std::string& text) { sStatusBar1->Panels()[0].SetText(text); }
