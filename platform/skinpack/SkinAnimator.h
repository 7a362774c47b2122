// SkinAnimator: the live look of one skinned push button: the state it shows, the fading from
// state to state, and its glow. Made as a child of the button's widget when the button is
// drawn from a section, deleted when it no longer is; the style asks it for the picture to
// draw (Frame). It paints through SkinDrawing::Current() and does nothing while none is.
//
// State: disabled, else pressed (the button is down), else hot (the pointer is over it), else
// focused, else normal. The pointer's Leave ends the hot state only once the pointer is really
// outside the button: mapping a glow window under the pointer makes the window system send a
// Leave while the pointer has not moved, and taking that Leave would make the glow flicker on
// and off. Such a Leave is held and the pointer watched until it leaves or comes back.
//
// Fading: when the section has FADINGENABLED, a change of state caused by a mouse event that
// the default manager's AnimEffects.Buttons.Events holds (enter, leave, down, up) fades from
// the state shown to the new one in FADINGITERATIONS steps, one every kStepMs, the last step
// being the new state's face exactly. Other changes (focus, enabling) show the new state at
// once. A change in the middle of a fade back to where it came from runs the fade backwards
// from where it is. Nothing runs while the button's window is hidden or minimized: the fade
// then ends at its last step.
//
// Glow: while hot, when the section has a glow, the default manager's AllowGlowing is on and a
// compositing manager runs (Compositor()), the glow image is shown around the button in a
// SkinGlowWindow, the button's face cut out of it, and follows the button when its window
// moves; it goes when the hot state does, when the window is hidden or minimized, and when the
// compositing manager stops.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <optional>
#include <string>

#include "platform/skinpack/SkinGlowWindow.h"
#include "platform/skinpack/SkinManager.h"
#include "platform/skinpack/SkinState.h"

class QAbstractButton;

class SkinAnimator : public QObject {
  Q_OBJECT

 public:
  static constexpr int kStepMs = 16;
  static constexpr int kHoldCheckMs = 50;

  SkinAnimator(QAbstractButton& button, std::string section);
  ~SkinAnimator() override;

  // The animator driving widget; null when none does.
  static SkinAnimator* Of(const QWidget* widget);

  // The state shown, or faded to.
  SkinState State() const { return to_; }
  bool Hot() const { return hot_; }
  bool Fading() const { return steps_ > 0 && step_ < steps_; }
  // The fade's step (0 shows the state faded from) and its number of steps.
  int Step() const { return step_; }
  int Steps() const { return steps_; }
  // The picture to draw into a rectangle of size: the face of the state, or the fade's step.
  QPixmap Frame(QSize size);
  // The fade's next step, as its timer takes it.
  void Advance();
  // The glow window while it is shown; null otherwise.
  const SkinGlowWindow* ShownGlow() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SkinState Target() const;
  // Moves to the button's state now; cause is the mouse event that changed it, if any.
  void Retarget(std::optional<TButtonEvent> cause);
  // Ends the fade at its last step; the caller repaints.
  void EndFade();
  bool WindowShowing() const;
  bool PointerInside() const;
  void PointerLeft();
  // The button or its window is no longer seen: not hot, no fade.
  void Unseen();
  void UpdateGlow();

  QAbstractButton& button_;
  QPointer<QWidget> window_;
  std::string section_;
  bool hot_ = false;
  // A mouse event is being handled: a press or release it causes is the mouse's.
  bool byMouse_ = false;
  SkinState from_ = SkinState::kNormal;
  SkinState to_ = SkinState::kNormal;
  int step_ = 0;
  int steps_ = 0;
  QTimer stepTimer_;
  QTimer holdTimer_;
  // The last step's picture, kept while the style paints it again.
  QPixmap stepFrame_;
  int stepFrameStep_ = -1;
  QPointer<SkinGlowWindow> glow_;
  // The glow with the face cut out, for the glow picture of that cache key.
  QPixmap glowCut_;
  qint64 glowKey_ = 0;
  QMetaObject::Connection compositor_;
};
