#include "platform/forms/CompositorWatch.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <string>

#include "platform/forms/X11Connection.h"

namespace {

CompositorWatch* installed = nullptr;

// The watch of the X display, a child of Qt's application so that it ends with it.
class DisplayCompositor : public CompositorWatch, public QAbstractNativeEventFilter {
 public:
  DisplayCompositor(const X11Connection& x11, QObject* parent)
      : CompositorWatch(false, parent), x11_(x11) {
    selection_ = x11_.Atom("_NET_WM_CM_S" + std::to_string(x11_.ScreenNumber()));
    const xcb_query_extension_reply_t* xfixes =
        x11_.Valid() ? xcb_get_extension_data(x11_.Raw(), &xcb_xfixes_id) : nullptr;
    if (xfixes != nullptr && xfixes->present) {
      notifyEvent_ = static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
      SetRunning(x11_.SelectionOwner(selection_) != XCB_WINDOW_NONE);
      QCoreApplication::instance()->installNativeEventFilter(this);
    }
  }

  bool Running() const override {
    if (notifyEvent_ == 0) return x11_.SelectionOwner(selection_) != XCB_WINDOW_NONE;
    return CompositorWatch::Running();
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (notifyEvent_ == 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != notifyEvent_) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != selection_) return false;
    // A new owner, or the owner's window or client gone. Listeners may show or hide windows,
    // so they are told from the event loop, not from inside Qt's event handling.
    const bool running = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER &&
                         notify->owner != XCB_WINDOW_NONE;
    QMetaObject::invokeMethod(
        this, [this, running] { SetRunning(running); }, Qt::QueuedConnection);
    return false;
  }

 private:
  X11Connection x11_;
  uint32_t selection_ = XCB_ATOM_NONE;
  uint8_t notifyEvent_ = 0;
};

// Where no application or no X display is: no compositing manager, ever.
class NoCompositor : public CompositorWatch {
 public:
  NoCompositor() : CompositorWatch(false) {}
};

}  // namespace

CompositorWatch::CompositorWatch(bool running, QObject* parent)
    : QObject(parent), running_(running) {}

CompositorWatch::~CompositorWatch() = default;

bool CompositorWatch::Running() const { return running_; }

void CompositorWatch::SetRunning(bool running) {
  if (running == running_) return;
  running_ = running;
  emit RunningChanged(running);
}

CompositorWatch& Compositor() {
  if (installed != nullptr) return *installed;
  static QPointer<DisplayCompositor> display;
  if (display == nullptr && qGuiApp != nullptr) {
    const X11Connection x11 = X11Connection::Application();
    if (x11.Valid()) display = new DisplayCompositor(x11, qGuiApp);
  }
  if (display != nullptr) return *display;
  static NoCompositor none;
  return none;
}

void SetCompositor(CompositorWatch* watch) { installed = watch; }
