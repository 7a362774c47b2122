/*
 * Takes a window's frame away from the window manager and replaces it: a title bar child across
 * the top, a body painted from the skin, and shortcuts for the window menu and closing. The
 * constructor wires the title bar's callbacks to the mover, the menu and the window itself.
 * Afterwards an event filter on the window keeps the title bar, its glow and the body in step with
 * it and lets every event through to the window.
 */
#include "platform/skinpack/SkinnedFrame.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include "platform/forms/WindowManager.h"
#include "platform/forms/WindowMover.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/SkinTitleBar.h"
#include "platform/skinpack/SkinWindowMenu.h"

namespace {

constexpr const char* kFrameProperty = "varnoqSkinnedFrame";

}  // namespace

SkinnedFrame::SkinnedFrame(QWidget& window, TWindowKind kind, const SkinFrameMetrics& metrics)
    : QObject(&window), window_(window), kind_(kind), metrics_(metrics) {
  const Qt::WindowFlags flags = window.windowFlags();
  // Read before the flags are replaced below, which drops the button hints and keeps just the
  // window type.
  minimizeBox_ = kind == TWindowKind::wkForm && (flags & Qt::WindowMinimizeButtonHint);
  maximizeBox_ = kind == TWindowKind::wkForm && (flags & Qt::WindowMaximizeButtonHint);
  window.setProperty(kFrameProperty, QVariant::fromValue(static_cast<QObject*>(this)));
  // Qt keeps a window framed while it asks for title buttons of the window manager's.
  window.setWindowFlags((flags & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
  window.setContentsMargins(metrics_.ContentsMargins());

  if (SkinDrawing* drawing = SkinDrawing::Current(); kind != TWindowKind::wkForm && drawing) {
    // Texts and fills of the dialog's own children follow its body.
    QPalette palette = window.palette();
    SkinPainter& painter = drawing->Painter();
    if (auto color = painter.FillColor(BodySection(), SkinState::kNormal)) {
      palette.setColor(QPalette::Window, *color);
    }
    if (auto color = painter.TextColor(BodySection(), SkinState::kNormal)) {
      palette.setColor(QPalette::WindowText, *color);
    }
    window.setPalette(palette);
  }

  std::vector<SkinTitleBar::Button> buttons = {SkinTitleBar::Button::kClose};
  if (minimizeBox_) buttons.push_back(SkinTitleBar::Button::kMinimize);
  if (maximizeBox_) buttons.push_back(SkinTitleBar::Button::kMaximize);
  mover_ = new WindowMover(window);
  SkinTitleBar::Callbacks callbacks;
  callbacks.clicked = [this](SkinTitleBar::Button button) {
    switch (button) {
      case SkinTitleBar::Button::kClose:
        CloseWindow();
        break;
      case SkinTitleBar::Button::kMinimize:
        Minimize(window_);
        break;
      case SkinTitleBar::Button::kMaximize:
        window_.showMaximized();
        break;
    }
  };
  callbacks.menu = [this](QPoint pos) { OpenMenu(pos); };
  callbacks.drag = [this](QPoint pos) { mover_->StartDrag(pos); };
  titleBar_ = new SkinTitleBar(window, metrics_, buttons, std::move(callbacks));
  titleBar_->raise();
  if (auto* box = qobject_cast<QMessageBox*>(&window)) WidenForCaption(*box);
  UpdateMinimize();

  auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &window);
  QObject::connect(menuKey, &QShortcut::activated, this, [this] {
    SyncPosition(window_);
    OpenMenu(titleBar_->MenuPosition());
  });
  auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), &window);
  QObject::connect(closeKey, &QShortcut::activated, this, [this] { CloseWindow(); });

  // Installed last, so the filter never runs before titleBar_ is set.
  window.installEventFilter(this);
}

SkinnedFrame::~SkinnedFrame() = default;

// Null for a window without a frame: a missing property reads as a null QObject. The cast down
// relies on the constructor alone setting this property.
SkinnedFrame* SkinnedFrame::Of(const QWidget& window) {
  return static_cast<SkinnedFrame*>(window.property(kFrameProperty).value<QObject*>());
}

const char* SkinnedFrame::BodySection() const {
  return kind_ == TWindowKind::wkForm ? "FORM" : "DIALOG";
}

void SkinnedFrame::WidenForCaption(QMessageBox& box) {
  // A box sizes itself to its text and buttons; it is made as wide as its title bar needs to
  // show the whole caption, as the original platform's boxes are.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const QMargins frame = box.contentsMargins();
  const QMargins layout = grid->contentsMargins();
  // WidthFor covers the whole bar, the grid only what lies inside both margins: 400 for the bar,
  // less 4 and 4 and 9 and 9, leaves 374.
  const int width = titleBar_->WidthFor(box.windowTitle()) - frame.left() - frame.right() -
                    layout.left() - layout.right();
  if (width <= 0) return;
  // An empty row under the rest, spanning all columns and without height, forces this width on the
  // grid, which takes ownership of the item.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

void SkinnedFrame::UpdateMinimize() {
  titleBar_->SetButtonEnabled(SkinTitleBar::Button::kMinimize, CanMinimize());
}

// Windows other than forms get Escape instead of close(), so they end as they do from the
// keyboard, with QDialog rejecting and QMessageBox choosing its escape button.
void SkinnedFrame::CloseWindow() {
  if (kind_ == TWindowKind::wkForm) {
    window_.close();
    return;
  }
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&window_, &press);
}

void SkinnedFrame::OpenMenu(const QPoint& globalPos) {
  if (menuOpen_ || mover_->Moving()) return;
  menuOpen_ = true;
  SkinWindowMenuActions actions;
  actions.minimizeBox = minimizeBox_;
  actions.maximizeBox = maximizeBox_;
  QPointer<WindowMover> mover(mover_);
  actions.move = [mover] {
    if (mover) mover->StartKeyboardMove();
  };
  actions.minimize = [this] { Minimize(window_); };
  actions.close = [this] { CloseWindow(); };
  // exec runs an event loop in which the window may be destroyed, taking its child menu and this
  // frame with it; so both are checked before being touched again.
  QPointer<QMenu> menu(MakeSkinWindowMenu(window_, actions));
  QPointer<SkinnedFrame> self(this);
  menu->exec(globalPos);
  if (menu) delete menu.data();
  if (self) menuOpen_ = false;
}

// Called ahead of the window's own paintEvent, which then draws over this body. The painter ends
// on return, as Qt allows one painter on a widget at a time.
void SkinnedFrame::PaintBody() {
  SkinDrawing* drawing = SkinDrawing::Current();
  if (drawing == nullptr) return;
  QPainter painter(&window_);
  const SkinState state = window_.isActiveWindow() ? SkinState::kHot : SkinState::kNormal;
  drawing->Painter().Paint(painter, window_.rect(), BodySection(), state);
}

bool SkinnedFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::Paint:
      PaintBody();
      break;
    case QEvent::Resize:
      titleBar_->setGeometry(0, 0, window_.width(), metrics_.titleHeight);
      break;
    case QEvent::Move:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
      // The glow is a window of its own and would otherwise stay behind.
      titleBar_->UpdateGlow();
      break;
    case QEvent::ActivationChange:
      SyncPosition(window_);
      UpdateMinimize();
      titleBar_->update();
      window_.update();
      break;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
      titleBar_->update();
      break;
    default:
      break;
  }
  return false;
}
