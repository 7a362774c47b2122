/*
 * Turns a button's events into the state, fade picture and glow that it shows. Event filters on
 * the button and its window, the pressed and released signals and the hold timer lead to Retarget,
 * which compares Target() with to_ and jumps to the new state or starts, reverses or redirects a
 * fade. The step timer moves the fade on through Advance, and Frame makes the picture from from_,
 * to_ and step_. Target() reads hot_, so hot_ has to be changed before Retarget is called.
 */
#include "platform/skinpack/SkinAnimator.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <utility>

#include "platform/forms/CompositorWatch.h"
#include "platform/skinpack/SkinDrawing.h"

namespace {

bool Allowed(TButtonEvent event) {
  const TsSkinManager* manager = TsSkinManager::DefaultManager();
  // The enumerator's value is a bit number in the manager's mask: value 2 tests the bit worth 4.
  return manager != nullptr && (manager->ButtonEvents() & (1u << static_cast<unsigned>(event)));
}

}  // namespace

SkinAnimator::SkinAnimator(QAbstractButton& button, std::string section)
    : QObject(&button), button_(button), window_(button.window()), section_(std::move(section)) {
  // A coarse timer wakes within 5% of the step (15.2 to 16.8 ms); a precise one would keep the
  // thread polling through the last millisecond before each step.
  stepTimer_.setTimerType(Qt::CoarseTimer);
  stepTimer_.setInterval(kStepMs);
  connect(&stepTimer_, &QTimer::timeout, this, [this] { Advance(); });
  holdTimer_.setInterval(kHoldCheckMs);
  // Runs only while a Leave is held; PointerLeft stops it.
  connect(&holdTimer_, &QTimer::timeout, this, [this] {
    if (!PointerInside()) PointerLeft();
  });
  // Pressed and released come from inside the button's handling of a mouse event, or of a
  // key (Space), which changes the state without fading.
  connect(&button, &QAbstractButton::pressed, this,
          [this] { Retarget(byMouse_ ? std::optional(TButtonEvent::beMouseDown) : std::nullopt); });
  connect(&button, &QAbstractButton::released, this,
          [this] { Retarget(byMouse_ ? std::optional(TButtonEvent::beMouseUp) : std::nullopt); });
  compositor_ = connect(&Compositor(), &CompositorWatch::RunningChanged, this,
                        [this](bool) { UpdateGlow(); });
  button.installEventFilter(this);
  // A button that is its own window is already watched, and eventFilter would take its events in
  // the first branch anyway.
  if (window_ != nullptr && window_ != &button) window_->installEventFilter(this);
  // The position alone is not enough, as another widget may cover the button there.
  hot_ = PointerInside() && button.underMouse();
  to_ = from_ = Target();
  button.update();
}

SkinAnimator::~SkinAnimator() {
  disconnect(compositor_);
  // Both pointers are QPointers: the glow or the window may already be gone, and then read as
  // null.
  delete glow_.data();
  if (window_ != nullptr) window_->removeEventFilter(this);
}

SkinAnimator* SkinAnimator::Of(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  return widget->findChild<SkinAnimator*>(QString(), Qt::FindDirectChildrenOnly);
}

SkinState SkinAnimator::Target() const {
  if (!button_.isEnabled()) return SkinState::kDisabled;
  if (button_.isDown()) return SkinState::kPressed;
  if (hot_) return SkinState::kHot;
  if (button_.hasFocus()) return SkinState::kFocused;
  return SkinState::kNormal;
}

QPixmap SkinAnimator::Frame(QSize size) {
  SkinDrawing* drawing = SkinDrawing::Current();
  if (drawing == nullptr) return {};
  SkinPainter& painter = drawing->Painter();
  if (!Fading()) return painter.Face(section_, to_, size);
  // A repaint within the same step reuses the picture; a new step or another size blends it again.
  if (stepFrameStep_ != step_ || stepFrame_.size() != size) {
    stepFrame_ = painter.Blend(section_, from_, to_, step_, steps_, size);
    stepFrameStep_ = step_;
  }
  return stepFrame_;
}

void SkinAnimator::Advance() {
  if (!Fading()) return;
  if (!WindowShowing()) {
    EndFade();
    button_.update();
    return;
  }
  // With 4 steps the ticks show steps 1, 2 and 3, and the fourth ends the fade on the plain face
  // of to_, about 64 ms after the start.
  if (++step_ >= steps_) EndFade();
  // Painted in the timer's own wake-up: an update would wake the thread once more.
  button_.repaint();
}

void SkinAnimator::Retarget(std::optional<TButtonEvent> cause) {
  const SkinState target = Target();
  // The state is unchanged or already being faded to, so a running fade goes on; only the glow may
  // need a change.
  if (target == to_) {
    UpdateGlow();
    return;
  }
  SkinDrawing* drawing = SkinDrawing::Current();
  const SkinSectionLook* look = drawing ? drawing->Painter().Look(section_) : nullptr;
  // The null test of look also covers the use of look further down, which is reached only when
  // fade is true.
  const bool fade = cause && look != nullptr && look->fadingEnabled && Allowed(*cause) &&
                    WindowShowing() && button_.isVisible();
  if (!fade) {
    to_ = target;
    EndFade();
  } else if (Fading() && target == from_) {
    // Back to where it came from: from the step it has reached.
    std::swap(from_, to_);
    // The mix stays the same with the ends swapped: step 3 of 10 becomes step 7 of 10, and 3 more
    // ticks lead back.
    step_ = steps_ - step_;
    // The step number alone does not identify the cached picture: step 5 of 10 stays 5 after the
    // swap but belongs to the other direction.
    stepFrameStep_ = -1;
  } else {
    // From the state the step shown is nearer to.
    if (!Fading() || step_ * 2 >= steps_) from_ = to_;
    to_ = target;
    step_ = 0;
    steps_ = look->fadingIterations;
    stepFrameStep_ = -1;
    // Starting a running timer restarts it, so the new fade's first step gets its full interval.
    stepTimer_.start();
  }
  button_.update();
  UpdateGlow();
}

void SkinAnimator::EndFade() {
  stepTimer_.stop();
  // The fade ends at to_, so a caller that wants another state sets to_ beforehand.
  from_ = to_;
  step_ = steps_ = 0;
  stepFrameStep_ = -1;
  stepFrame_ = QPixmap();
}

bool SkinAnimator::WindowShowing() const {
  return window_ != nullptr && window_->isVisible() && !window_->isMinimized();
}

bool SkinAnimator::PointerInside() const {
  return button_.isVisible() && WindowShowing() &&
         button_.rect().contains(button_.mapFromGlobal(QCursor::pos()));
}

void SkinAnimator::Unseen() {
  holdTimer_.stop();
  hot_ = false;
  Retarget(std::nullopt);
  // Retarget returns early when the fade already leads to the new state, for instance from hot to
  // normal, and would leave it running.
  EndFade();
  button_.update();
}

void SkinAnimator::PointerLeft() {
  holdTimer_.stop();
  if (!hot_) return;
  hot_ = false;
  Retarget(TButtonEvent::beMouseLeave);
}

const SkinGlowWindow* SkinAnimator::ShownGlow() const {
  return glow_ != nullptr && glow_->isVisible() ? glow_.data() : nullptr;
}

void SkinAnimator::UpdateGlow() {
  SkinDrawing* drawing = SkinDrawing::Current();
  const TsSkinManager* manager = TsSkinManager::DefaultManager();
  const bool wanted = drawing != nullptr && manager != nullptr && manager->AllowGlowing() && hot_ &&
                      button_.isEnabled() && button_.isVisible() && WindowShowing() &&
                      Compositor().Running();
  SkinPainter::GlowImage glow;
  // When no glow is wanted the image stays null, and the same branch hides the window as for a
  // section without a glow.
  if (wanted) glow = drawing->Painter().Glow(section_, "", button_.size());
  if (glow.image.isNull()) {
    if (glow_ != nullptr) glow_->hide();
    return;
  }
  // The cache key tells whether the painter gave another picture; the face is cut out again only
  // then, not on each move of the window.
  if (glow.image.cacheKey() != glowKey_) {
    glowKey_ = glow.image.cacheKey();
    glowCut_ =
        SkinGlowWindow::Around(glow.image, glow.margin,
                               drawing->Painter().Face(section_, SkinState::kHot, button_.size()));
  }
  if (glow_ == nullptr) glow_ = new SkinGlowWindow(&button_);
  glow_->ShowAround(button_, button_.rect(), glow.margin, glowCut_);
}

bool SkinAnimator::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &button_) {
    switch (event->type()) {
      case QEvent::Enter:
        // The pointer is back after a held Leave; hot_ is still set then, so no new fade starts.
        holdTimer_.stop();
        if (!hot_) {
          hot_ = true;
          Retarget(TButtonEvent::beMouseEnter);
        }
        break;
      case QEvent::Leave:
        if (PointerInside()) {
          holdTimer_.start();
        } else {
          PointerLeft();
        }
        break;
      case QEvent::MouseMove:
        // A move with a button held can press or release the push button as the pointer crosses
        // its edge; a move without one cannot.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) break;
        [[fallthrough]];
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        // The button handles the event after this filter; its signals come from there.
        if (!byMouse_) {
          byMouse_ = true;
          // The queued call runs once control is back in the event loop, after the button has
          // handled this event and sent its signals.
          QMetaObject::invokeMethod(
              this, [this] { byMouse_ = false; }, Qt::QueuedConnection);
        }
        break;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        // Cleared at once, as the queued reset may still be waiting and Space would then count as
        // the mouse.
        byMouse_ = false;
        break;
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::EnabledChange:
        Retarget(std::nullopt);
        break;
      case QEvent::Hide:
        Unseen();
        break;
      case QEvent::Move:
      case QEvent::Resize:
        UpdateGlow();
        break;
      default:
        break;
    }
  } else if (watched == window_) {
    switch (event->type()) {
      case QEvent::Hide:
      case QEvent::WindowStateChange:
        // Restoring the window also sends WindowStateChange, and nothing has to end then.
        if (!WindowShowing()) Unseen();
        break;
      case QEvent::Move:
        UpdateGlow();
        break;
      default:
        break;
    }
  }
  // The filter only watches: the button and the window still get each event.
  return false;
}
