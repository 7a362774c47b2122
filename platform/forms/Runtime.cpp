#include "platform/forms/Runtime.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <QApplication>
#include <QEvent>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/FormClasses.h"
#include "platform/forms/QtText.h"
#include "platform/forms/QtTranslations.h"
#include "platform/forms/rules/BoxTexts.h"
#include "platform/forms/rules/ShowCommand.h"
#include "platform/system/Exceptions.h"

namespace {

int* gArgc = nullptr;
char** gArgv = nullptr;

TUnitList& Units() {
  static TUnitList units;
  return units;
}

std::vector<TUnit>& ProgramUnits() {
  static std::vector<TUnit> units;
  return units;
}

// Filled from static initializers, so built on first use.
std::vector<TUnit>& PlatformUnits() {
  static std::vector<TUnit> units;
  return units;
}

// Qt's application object. The session manager announces the session's end with a Quit
// event to it; that, like every quit, only sets the terminated flag, so Qt never ends a loop
// of its own.
class QtApplication : public QApplication {
 public:
  QtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool event(QEvent* event) override {
    if (event->type() == QEvent::Quit) {
      if (Application != nullptr) Application->SetTerminated();
      return true;
    }
    return QApplication::event(event);
  }
};

std::string BaseName(const char* path) {
  std::string name = path != nullptr ? path : "";
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The module an address lies in and the address counted from the module's start.
struct ModuleAddress {
  std::string module;
  uintptr_t offset = 0;
};

ModuleAddress Locate(const void* address) {
  ModuleAddress result;
  Dl_info info{};
  if (address != nullptr && dladdr(address, &info) != 0 && info.dli_fbase != nullptr) {
    result.module = BaseName(info.dli_fname);
    result.offset =
        reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase);
  }
  if (result.module.empty()) {
    result.module = BaseName(gArgv != nullptr && *gArgc > 0 ? gArgv[0] : nullptr);
  }
  return result;
}

// A box needs Qt's application object; after the units have shut down one is made for it.
void ShowPlatformBox(const std::string& text, const char* caption, unsigned flags) {
  std::unique_ptr<QApplication> own;
  int argc = 1;
  char name[] = "Project1";
  char* argv[] = {gArgv != nullptr && *gArgc > 0 ? gArgv[0] : name, nullptr};
  if (QCoreApplication::instance() == nullptr) {
    own = std::make_unique<QApplication>(argc, argv);
    LoadQtTranslations();
  }
  if (Application != nullptr) {
    Application->MessageBox(text, caption, flags);
    return;
  }
  TApplication box(nullptr);
  box.MessageBox(text, caption, flags);
}

[[noreturn]] void LastResort() {
  const std::exception_ptr current = std::current_exception();
  if (!current) std::abort();
  std::string className = "Exception";
  std::string message;
  const void* address = nullptr;
  try {
    std::rethrow_exception(current);
  } catch (const Exception& e) {
    className = e.ClassName();
    message = e.Message();
    address = e.RaiseAddress();
  } catch (const std::bad_alloc&) {
    className = "EOutOfMemory";
    message = "Out of memory";
  } catch (const std::exception& e) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled) className = demangled.get();
    message = e.what();
  } catch (...) {
  }
  try {
    const ModuleAddress where = Locate(address);
    ShowPlatformBox(StartupErrorText(className, where.module, where.offset, message),
                    "Application Error", MB_TASKMODAL | MB_ICONSTOP | MB_OK);
  } catch (...) {
  }
  Halt(1);
}

void StartForms() {
  // Forms scale their layouts to the screen's resolution themselves, by the measured height of
  // their font; Qt's own scaling would put a plain factor in place of that rule.
  if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  }
  new QtApplication(*gArgc, gArgv);
  // Qt's dialogs and boxes speak the user's language, as the desktop's own do.
  LoadQtTranslations();
  Application = new TApplication(nullptr);
  // WM_CLASS names the application by its title, which task bars use to group and name it.
  QCoreApplication::setApplicationName(ToQString(Application->Title()));
  std::vector<std::string> arguments(gArgv, gArgv + *gArgc);
  Application->SetShowCommand(ShowCommandFrom(arguments, std::getenv("VARNOQ_SHOW")));
  RegisterFormClasses();
}

void StopForms() {
  delete Application;
  Application = nullptr;
  delete QCoreApplication::instance();
}

}  // namespace

void AddUnit(TUnit unit) { ProgramUnits().push_back(std::move(unit)); }

bool RegisterPlatformUnit(TUnit unit) {
  PlatformUnits().push_back(std::move(unit));
  return true;
}

int ParamCount() { return gArgc != nullptr && *gArgc > 1 ? *gArgc - 1 : 0; }

std::string ParamStr(int index) {
  if (gArgc == nullptr || index < 0 || index >= *gArgc || gArgv[index] == nullptr) return {};
  return gArgv[index];
}

void StartRuntime(int& argc, char** argv) {
  gArgc = &argc;
  gArgv = argv;
  TUnitList& units = Units();
  units.Add({"System", [] { std::set_terminate(LastResort); }, {}});
  units.Add({"Forms", StartForms, StopForms});
  for (const TUnit& unit : PlatformUnits()) units.Add(unit);
  for (TUnit& unit : ProgramUnits()) units.Add(std::move(unit));
  ProgramUnits().clear();

  if (const std::optional<TRuntimeError> error = units.StartAll()) {
    const ModuleAddress where = Locate(reinterpret_cast<const void*>(error->address));
    try {
      ShowPlatformBox(RuntimeErrorText(error->code, error->address != 0 ? where.offset : 0),
                      "Error", MB_OK);
    } catch (...) {
    }
    std::exit(error->code);
  }
}

void Halt(int exitCode) {
  if (Application != nullptr) Application->DestroyForms();
  Units().ShutdownAll();
  std::exit(exitCode);
}
