// Whether a compositing manager runs, and word when one starts or stops. Translucent windows
// (the title buttons' glow) blend only while one runs; skinned pop-up menus are drawn only
// while none does.
//
// The display's watch: on X11 a compositing manager runs while the selection
// _NET_WM_CM_S<screen> of the default screen has an owner. Qt selects XFixes selection events
// for that selection on its own connection; the watch reads them from the native event stream,
// so a start or stop is seen without polling, and tells its listeners from the event loop right
// after. Where the server lacks XFixes, Running() asks the server each time (one round trip)
// and no change is announced. Off X11 (the offscreen platform) no compositing manager runs.
//
// Tests fake the display through the seam: a subclass that calls SetRunning, installed with
// SetCompositor. Listeners connect to the watch in use when they start listening.
#pragma once

#include <QObject>

class CompositorWatch : public QObject {
  Q_OBJECT

 public:
  ~CompositorWatch() override;
  CompositorWatch(const CompositorWatch&) = delete;
  CompositorWatch& operator=(const CompositorWatch&) = delete;

  virtual bool Running() const;

 signals:
  // A compositing manager has started (true) or stopped (false).
  void RunningChanged(bool running);

 protected:
  explicit CompositorWatch(bool running, QObject* parent = nullptr);
  // Records the state; the listeners are told only when it differs from the last one.
  void SetRunning(bool running);

 private:
  bool running_;
};

// The watch in use: the one installed, else the display's own, made with the first call while
// a Qt application lives and ended with that application. Without an application: one that
// never sees a compositing manager.
CompositorWatch& Compositor();
// Installs watch (not owned; remove it before it ends) in place of the display's; null puts
// the display's back.
void SetCompositor(CompositorWatch* watch);
