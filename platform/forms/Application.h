// The application object: title, main form, the one message loop, the terminate request and
// the application's exception handling. One instance, Application, for the life of the
// process; everything runs on the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <string>

#include "platform/classes/Classes.h"
#include "platform/forms/rules/ShowCommand.h"
#include "platform/system/Exceptions.h"

class TForm;
class QObject;

// Message box flags, as the application's message box takes them.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
constexpr unsigned MB_APPLMODAL = 0x0;
constexpr unsigned MB_TASKMODAL = 0x2000;
constexpr int IDOK = 1;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;
  const TClassInfo& ClassInfo() const override;

  void Initialize();

  // Allocates the form, sets reference to it before construction starts and back to null
  // when construction fails; the first form created becomes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    try {
      new (memory) T(this);
    } catch (...) {
      reference = nullptr;
      ::operator delete(memory);
      throw;
    }
    FormCreated(reference);
  }

  // Shows the main form by the show command and runs the message loop until terminated.
  void Run();
  // Posts a quit that the next message processing only records as the terminated flag.
  void Terminate();
  // Dispatches every pending message, then returns; a quit found here sets Terminated.
  // Throttled for callers that call it once per item of a long pass: the clock is read on
  // every 64th call only, and messages are pumped when at least a millisecond has passed
  // since the last pump (the first call of a run always pumps).
  void ProcessMessages();
  bool Terminated() const { return terminated_; }
  // Sets the terminated flag directly (the session's end); never cleared.
  void SetTerminated() { terminated_ = true; }

  // The start-up show command (SW_SHOW* value), applied when Run first shows the main form.
  int ShowCommand() const { return showCommand_; }
  void SetShowCommand(int command) { showCommand_ = command; }

  // The stop procedure: hides the owned windows and frees every component the application
  // owns (the main form with its controls), in reverse order of creation.
  void DestroyForms();

  TForm* MainForm() const { return mainForm_; }
  const std::string& Title() const { return title_; }

  // A modal box owned by the application; answers the button pressed (IDOK).
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
  // Reports the exception being handled (call inside a catch block): EAbort silently
  // dropped, any other shown in the default error box.
  void HandleException(TObject* sender);
  void ShowException(const Exception& e);

 private:
  void FormCreated(TForm* form);
  void ShowMainForm();
  void Pump();

  std::string title_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  int showCommand_ = SW_SHOWDEFAULT;
  QObject* quitReceiver_ = nullptr;
  unsigned callsSinceClock_ = 63;
  int64_t lastPumpNs_ = 0;
};

extern TApplication* Application;

// Runs a dispatch into the system's code inside the exception frame: any exception is handed
// to Application->HandleException and never unwinds into Qt.
void SafeCall(TObject* sender, const std::function<void()>& call);
