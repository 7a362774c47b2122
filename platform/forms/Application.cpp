#include "platform/forms/Application.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QShowEvent>
#include <QWidget>
#include <chrono>
#include <exception>

#include "platform/forms/DialogPlacement.h"
#include "platform/forms/Forms.h"
#include "platform/forms/FrameProvider.h"
#include "platform/forms/IconicStart.h"
#include "platform/forms/ModalScope.h"
#include "platform/forms/QtText.h"
#include "platform/forms/TaskBarTitle.h"
#include "platform/forms/rules/ApplicationTitle.h"
#include "platform/forms/rules/BoxTexts.h"
#include "platform/system/CodePage.h"

TApplication* Application = nullptr;

namespace {

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr int64_t kPumpIntervalNs = 1'000'000;

// Takes the quit that Terminate posts. Wherever it is taken (the loop, ProcessMessages, a
// modal dialog's own loop) it only records the terminated flag, so no running handler or
// modal dialog is cut short.
class QuitReceiver : public QObject {
 public:
  explicit QuitReceiver(TApplication& application)
      : application_(application),
        quitType_(static_cast<QEvent::Type>(QEvent::registerEventType())) {}

  QEvent::Type QuitType() const { return quitType_; }

  bool event(QEvent* event) override {
    if (event->type() == quitType_) {
      application_.SetTerminated();
      return true;
    }
    return QObject::event(event);
  }

 private:
  TApplication& application_;
  QEvent::Type quitType_;
};

// A message box centred on the monitor of the noted window once it has its final size.
class PlacedMessageBox : public QMessageBox {
 public:
  explicit PlacedMessageBox(const QRect& monitor) : monitor_(monitor) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (!event->spontaneous() && !placed_ && !monitor_.isEmpty()) {
      placed_ = true;
      const QSize size = OuterSize(*this);
      move(monitor_.left() + (monitor_.width() - size.width()) / 2,
           monitor_.top() + (monitor_.height() - size.height()) / 2);
    }
  }

 private:
  QRect monitor_;
  bool placed_ = false;
};

}  // namespace

TApplication::TApplication(TComponent* owner)
    : TComponent(owner), title_(ApplicationTitle(ProgramPath(), codepage::SystemCodePage())) {
  if (QCoreApplication::instance() != nullptr) quitReceiver_ = new QuitReceiver(*this);
  // Qt's session manager asks through commitDataRequest whether the session may end; with no
  // handler that cancels, the answer is yes. The session's end itself arrives as a Quit
  // event to the Qt application object, which the runtime turns into the terminated flag.
}

TApplication::~TApplication() {
  DestroyComponents();
  delete quitReceiver_;
}

const TClassInfo& TApplication::ClassInfo() const {
  static const TClassInfo info = [] {
    TClassInfo i;
    i.className = "TApplication";
    return i;
  }();
  return info;
}

void TApplication::Initialize() {
  // The class library initializes COM here; this platform has no COM, so nothing is left to
  // prepare once the units have started.
}

void TApplication::FormCreated(TForm* form) {
  if (mainForm_ == nullptr) mainForm_ = form;
}

void TApplication::ShowMainForm() {
  if (mainForm_ == nullptr) return;
  if (showCommand_ == SW_SHOWMAXIMIZED) {
    mainForm_->SetWindowState(TWindowState::wsMaximized);
  } else if (showCommand_ == SW_SHOWMINNOACTIVE) {
    mainForm_->SetWindowState(TWindowState::wsMinimized);
  }
  QWidget* widget = mainForm_->Widget();
  if (widget != nullptr) ApplyTaskBarTitle(widget, title_);
  mainForm_->Show();
  if (widget != nullptr && mainForm_->WindowState() == TWindowState::wsMinimized) {
    IconifyAfterMapping(widget);
  }
}

void TApplication::Run() {
  ShowMainForm();
  while (!terminated_) {
    try {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
      // Idle work: objects whose deletion was deferred to the loop go now.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (...) {
      HandleException(this);
    }
  }
}

void TApplication::Terminate() {
  if (quitReceiver_ == nullptr) {
    terminated_ = true;
    return;
  }
  const auto* receiver = static_cast<QuitReceiver*>(quitReceiver_);
  QCoreApplication::postEvent(quitReceiver_, new QEvent(receiver->QuitType()));
}

void TApplication::Pump() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  lastPumpNs_ = NowNs();
}

void TApplication::ProcessMessages() {
  if (++callsSinceClock_ < 64) return;
  callsSinceClock_ = 0;
  if (NowNs() - lastPumpNs_ < kPumpIntervalNs) return;
  Pump();
}

void TApplication::DestroyForms() {
  for (TComponent* component : Components()) {
    if (auto* form = dynamic_cast<TForm*>(component)) {
      if (QWidget* widget = form->Widget()) widget->hide();
    }
  }
  mainForm_ = nullptr;
  DestroyComponents();
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  ModalScope scope;
  PlacedMessageBox box(DialogMonitor(scope.ActiveWindow()));
  box.setWindowTitle(ToQString(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(text));
  box.setIcon((flags & 0xF0) == MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  AttachFrame(box, TWindowKind::wkMessageBox);
  box.exec();
  return IDOK;
}

void TApplication::ShowException(const Exception& e) {
  const int codePage = codepage::SystemCodePage();
  MessageBox(ErrorBoxText(e.Message(), codePage), ErrorBoxCaption(title_, codePage),
             MB_OK | MB_ICONERROR);
}

void TApplication::HandleException(TObject* /*sender*/) {
  const std::exception_ptr current = std::current_exception();
  if (!current) return;
  try {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    try {
      std::rethrow_exception(current);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
      ShowException(e);
    } catch (const std::bad_alloc&) {
      ShowException(EOutOfMemory("Out of memory"));
    } catch (const std::exception& e) {
      ShowException(Exception(e.what()));
    } catch (...) {
      ShowException(Exception("Unknown exception"));
    }
  } catch (...) {
    // Reporting failed (out of memory while building the box): the program goes on.
  }
}

void SafeCall(TObject* sender, const std::function<void()>& call) {
  try {
    call();
  } catch (...) {
    if (Application != nullptr) Application->HandleException(sender);
  }
}
