/*
 * Implements a form as a top-level window with a client area inside it that carries the controls.
 * Reading a layout fills the stored settings, scales them to the screen's font and aligns the
 * controls; the first Show attaches the frame and places the window. Setters record their value in
 * Impl, and those with a visible effect apply it to the widgets. Window events come back through
 * FormWindow, which closes the form, sets the first focus and refits the client area when the
 * margins change.
 */
#include "platform/forms/Forms.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "platform/classes/Reader.h"
#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormClasses.h"
#include "platform/forms/FrameProvider.h"
#include "platform/forms/Placement.h"
#include "platform/forms/ProgramIcon.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/QtText.h"
#include "platform/forms/Screen.h"
#include "platform/forms/WinControl.h"

namespace {

// The top-level window of a form: it hands closing to the form's Close(), gives the focus
// to the first control when the window is activated without one, corrects the centring once
// when the window manager's frame turns out other than assumed, and keeps the client area
// inside the contents margins that a frame drawn in the window sets.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm* form) : form_(form) {}
  // Called when the form is being destroyed, so that later window events no longer reach it.
  void Detach() { form_ = nullptr; }
  std::function<void()> OnContentsMarginsChanged;

  // Where the first showing put the window and the outer size it assumed.
  void NotePlacement(QPoint position, QSize outerSize, bool centred) {
    placedAt_ = position;
    assumedOuter_ = outerSize;
    centred_ = centred;
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (form_ == nullptr) return;
    // The window stays: closing is the form's close operation, which for the main form only
    // asks the application to end.
    event->ignore();
    TForm* form = form_;
    SafeCall(form, [form] { form->Close(); });
  }

  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    // The form's handler runs ApplySize, which keeps the client size and fits the window around
    // the new margins.
    if (event->type() == QEvent::ContentsRectChange && OnContentsMarginsChanged) {
      OnContentsMarginsChanged();
      return;
    }
    if (event->type() != QEvent::ActivationChange || form_ == nullptr || !isActiveWindow()) {
      return;
    }
    if (centred_) {
      // Cleared before the test, so the first activation settles the matter whether or not the
      // window moves.
      centred_ = false;
      const QSize outer = OuterSize(*this);
      // A window that no longer stands where it was put has been moved by the user or the window
      // manager and is left there.
      if (outer != assumedOuter_ && pos() == placedAt_ && screen() != nullptr) {
        move(CenteredPosition(QGuiApplication::primaryScreen()->geometry(), outer));
      }
    }
    // Qt remembers the focus widget of an inactive window, so coming back to a window does not
    // reset the focus to its first control.
    if (focusWidget() == nullptr) form_->FocusFirstControl();
  }

 private:
  TForm* form_;
  QPoint placedAt_;
  QSize assumedOuter_;
  bool centred_ = false;
};

constexpr unsigned Bit(TBorderIcon icon) { return 1u << static_cast<unsigned>(icon); }

constexpr TIdentValue<TBorderIcon> kBorderIcons[] = {
    {"biSystemMenu", TBorderIcon::biSystemMenu},
    {"biMinimize", TBorderIcon::biMinimize},
    {"biMaximize", TBorderIcon::biMaximize},
    {"biHelp", TBorderIcon::biHelp},
};

constexpr TIdentValue<TFormBorderStyle> kBorderStyles[] = {
    {"bsNone", TFormBorderStyle::bsNone},
    {"bsSingle", TFormBorderStyle::bsSingle},
    {"bsSizeable", TFormBorderStyle::bsSizeable},
    {"bsDialog", TFormBorderStyle::bsDialog},
    {"bsToolWindow", TFormBorderStyle::bsToolWindow},
    {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin},
};

constexpr TIdentValue<TPosition> kPositions[] = {
    {"poDesigned", TPosition::poDesigned},
    {"poDefault", TPosition::poDefault},
    {"poDefaultPosOnly", TPosition::poDefaultPosOnly},
    {"poDefaultSizeOnly", TPosition::poDefaultSizeOnly},
    {"poScreenCenter", TPosition::poScreenCenter},
    {"poDesktopCenter", TPosition::poDesktopCenter},
    {"poMainFormCenter", TPosition::poMainFormCenter},
    {"poOwnerFormCenter", TPosition::poOwnerFormCenter},
};

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TForm";
  info.properties = {
      IntegerProperty("Left", &TForm::SetLeft),
      IntegerProperty("Top", &TForm::SetTop),
      SetProperty("BorderIcons", &TForm::SetBorderIcons, kBorderIcons),
      EnumProperty("BorderStyle", &TForm::SetBorderStyle, kBorderStyles),
      StringProperty("Caption", &TForm::SetCaption),
      IntegerProperty("ClientHeight", &TForm::SetClientHeight),
      IntegerProperty("ClientWidth", &TForm::SetClientWidth),
      ColorProperty("Color", &TForm::SetColor),
      ObjectProperty("Font", &TForm::Font),
      // Only decides whether create and destroy handlers run early; forms here have none.
      {"OldCreateOrder", [](TPersistent&, TReader& r) { r.ReadBoolean(); }, nullptr},
      EnumProperty("Position", &TForm::SetPosition, kPositions),
      IntegerProperty("PixelsPerInch", &TForm::SetPixelsPerInch),
      IntegerProperty("TextHeight", &TForm::SetTextHeight),
      BooleanProperty("Scaled", &TForm::SetScaled),
  };
  return info;
}

// Lists the living forms in order of construction: the constructor appends and the destructor
// erases. The pointers do not own the forms.
std::vector<TForm*>& ExistingForms() {
  static std::vector<TForm*> forms;
  return forms;
}

bool Sizeable(TFormBorderStyle style) {
  return style == TFormBorderStyle::bsSizeable || style == TFormBorderStyle::bsSizeToolWin;
}

}  // namespace

// The state behind a form. The window belongs to the form but is held weakly, since Qt may end it
// first; client is a child of that window and lives no longer than it. The control list does not
// own its entries.
struct TForm::Impl {
  std::string resourceClassName;
  QPointer<FormWindow> window;
  QWidget* client = nullptr;
  // Kept in order of insertion, which decides who comes first among controls with the same
  // alignment or tab order.
  std::vector<TControl*> controls;
  std::string caption;
  int left = 0;
  int top = 0;
  int clientWidth = 320;
  int clientHeight = 240;
  TColor color = clBtnFace;
  TFont font;
  TFormBorderStyle borderStyle = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons =
      Bit(TBorderIcon::biSystemMenu) | Bit(TBorderIcon::biMinimize) | Bit(TBorderIcon::biMaximize);
  TPosition position = TPosition::poDesigned;
  int pixelsPerInch = ScreenPixelsPerInch();
  int textHeight = 0;
  bool scaled = true;
  TWindowState windowState = TWindowState::wsNormal;
  // Set by the first Show, so that a later one neither attaches the frame again nor moves the
  // window from where the user left it.
  bool shown = false;
  bool realigning = false;

  void ApplyWindowFlags();
  void ApplySize();
  void ApplyColor();
  void PlaceAtFirstShowing();
};

// Builds the flags afresh from the border style and icons, so the order in which a layout sets the
// two does not matter.
void TForm::Impl::ApplyWindowFlags() {
  Qt::WindowFlags flags = Qt::Window;
  if (borderStyle == TFormBorderStyle::bsNone) {
    flags |= Qt::FramelessWindowHint;
  } else {
    // CustomizeWindowHint switches off Qt's default decorations; without it, buttons that are not
    // asked for below could still appear.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const bool tool = borderStyle == TFormBorderStyle::bsToolWindow ||
                      borderStyle == TFormBorderStyle::bsSizeToolWin;
    if (tool) flags |= Qt::Tool;
    // The minimize and maximize boxes come with the window menu only, and dialog and tool
    // frames have neither.
    if (borderIcons & Bit(TBorderIcon::biSystemMenu)) {
      flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      const bool boxes = borderStyle != TFormBorderStyle::bsDialog && !tool;
      if (boxes && (borderIcons & Bit(TBorderIcon::biMinimize))) {
        flags |= Qt::WindowMinimizeButtonHint;
      }
      if (boxes && (borderIcons & Bit(TBorderIcon::biMaximize))) {
        flags |= Qt::WindowMaximizeButtonHint;
      }
      if (borderIcons & Bit(TBorderIcon::biHelp)) flags |= Qt::WindowContextHelpButtonHint;
    }
  }
  // setWindowFlags hides a visible window, so its state is noted first and the window shown again.
  const bool visible = window->isVisible();
  window->setWindowFlags(flags);
  if (visible) window->show();
}

// Sizes the window from the client area outwards. A 320 x 240 client with margins of 4 left, right
// and bottom and 24 on top lies at 4, 24 in a window of 328 x 268.
void TForm::Impl::ApplySize() {
  const int width = std::max(clientWidth, 0);
  const int height = std::max(clientHeight, 0);
  const QMargins frame = window->contentsMargins();
  client->setGeometry(frame.left(), frame.top(), width, height);
  const QSize size = QSize(width, height).grownBy(frame);
  if (Sizeable(borderStyle)) {
    // An earlier fixed size has left its limits on the window; they must be lifted before resize
    // can take effect and the user can change the size.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->resize(size);
  } else {
    window->setFixedSize(size);
  }
}

void TForm::Impl::ApplyColor() {
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, ColorToQColor(color));
  client->setPalette(palette);
  // A child widget does not paint its own background colour unless told to.
  client->setAutoFillBackground(true);
}

void TForm::Impl::PlaceAtFirstShowing() {
  switch (position) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter:
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
      // The four centring positions are treated alike: the primary screen's full rectangle counts,
      // not the main or owner form.
      QScreen* screen = QGuiApplication::primaryScreen();
      if (screen == nullptr) return;
      // Where the platform does not know the window manager's frame before the window is
      // mapped, FormWindow corrects once.
      const QSize outer = OuterSize(*window);
      const QPoint corner = CenteredPosition(screen->geometry(), outer);
      window->move(corner);
      // Gives FormWindow what it needs to tell, at the first activation, whether the assumed frame
      // size was right.
      window->NotePlacement(corner, outer, true);
      return;
    }
    case TPosition::poDesigned:
    case TPosition::poDefaultSizeOnly:
      window->move(left, top);
      return;
    case TPosition::poDefault:
    case TPosition::poDefaultPosOnly:
      // The window gets no position here, which leaves the choice to the window manager.
      return;
  }
}

const TClassInfo& TForm::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo();
  return info;
}

const TClassInfo& TForm::ClassInfo() const { return StaticClassInfo(); }

const std::vector<TForm*>& TForm::Existing() { return ExistingForms(); }

// The window and client area come first, because the callbacks and the Apply calls at the end use
// both. The stored defaults are then applied once, so that the form is usable without a layout.
TForm::TForm(TComponent* owner, const std::string& resourceClassName)
    : TComponent(owner), impl_(new Impl) {
  ExistingForms().push_back(this);
  impl_->resourceClassName = resourceClassName;
  impl_->window = new FormWindow(this);
  impl_->client = new QWidget(impl_->window);
  impl_->window->OnContentsMarginsChanged = [this] { impl_->ApplySize(); };
  impl_->window->setWindowIcon(ProgramIcon());
  impl_->font.OnChange = [this] {
    impl_->client->setFont(impl_->font.ToQFont());
    // Controls with a font of their own ignore the call.
    for (TControl* control : impl_->controls) control->ParentFontChanged();
  };
  // The font got its default values before OnChange was set, so the first transfer is made by
  // hand.
  impl_->client->setFont(impl_->font.ToQFont());
  impl_->ApplyWindowFlags();
  impl_->ApplySize();
  impl_->ApplyColor();
}

TForm::~TForm() {
  std::erase(ExistingForms(), this);
  // From here on a close or activation event no longer calls into the half-destroyed form.
  if (impl_->window != nullptr) impl_->window->Detach();
  // The controls' widgets live in the window: free the controls first.
  DestroyComponents();
  delete impl_->window.data();
  // Impl goes last: a control that ends calls RemoveControl, which still needs the list in it.
  delete impl_;
}

void TForm::ReadLayout() {
  // The dialog classes must be registered before the reader meets their names in the layout.
  RegisterFormClasses();
  ReadComponentResource(*this, impl_->resourceClassName);
}

void TForm::ReadState(TReader& reader) {
  // The base class reads first, because the scaling needs the stored resolution, text height and
  // controls, and the layout itself may switch Scaled off.
  TComponent::ReadState(reader);
  if (impl_->scaled) ScaleToScreen(ScreenPixelsPerInch(), &TForm::TextHeightOf);
  // ScaleToScreen returns without aligning when the layout lacks its reference sizes, and is
  // skipped for an unscaled form.
  Realign();
}

void TForm::Loaded() {
  TComponent::Loaded();
  Realign();
  // The tab chain links neighbouring controls, so it is built when the whole layout has been read.
  UpdateTabOrder();
}

QWidget* TForm::Widget() const { return impl_->window; }

QWidget* TForm::ClientArea() const { return impl_->client; }

void TForm::Close() {
  if (Application != nullptr && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  // Any other form is merely hidden; the object lives on and Show can bring it back.
  impl_->window->hide();
}

void TForm::Show() {
  if (!impl_->shown) {
    impl_->shown = true;
    // The frame comes before the placement, since margins it sets change the outer size that
    // centring works with.
    AttachFrame(*impl_->window, TWindowKind::wkForm);
    impl_->PlaceAtFirstShowing();
  }
  switch (impl_->windowState) {
    case TWindowState::wsMinimized:
      impl_->window->showMinimized();
      // A minimized window is not activated, which could bring it up again.
      return;
    case TWindowState::wsMaximized:
      impl_->window->showMaximized();
      break;
    case TWindowState::wsNormal:
      impl_->window->showNormal();
      break;
  }
  impl_->window->activateWindow();
}

bool TForm::Visible() const { return impl_->window->isVisible(); }

TWindowState TForm::WindowState() const { return impl_->windowState; }

void TForm::SetWindowState(TWindowState state) {
  impl_->windowState = state;
  // For a hidden window the state is just recorded; the next Show applies it.
  if (!impl_->window->isVisible()) return;
  switch (state) {
    case TWindowState::wsMinimized:
      impl_->window->showMinimized();
      break;
    case TWindowState::wsMaximized:
      impl_->window->showMaximized();
      break;
    case TWindowState::wsNormal:
      impl_->window->showNormal();
      break;
  }
}

const std::string& TForm::Caption() const { return impl_->caption; }

void TForm::SetCaption(const std::string& caption) {
  impl_->caption = caption;
  impl_->window->setWindowTitle(ToQString(caption));
}

int TForm::Left() const { return impl_->left; }
// Left and Top are only stored; they take effect at the first showing, and setting them later does
// not move the window.
void TForm::SetLeft(int left) { impl_->left = left; }
int TForm::Top() const { return impl_->top; }
void TForm::SetTop(int top) { impl_->top = top; }

int TForm::ClientWidth() const { return impl_->clientWidth; }

void TForm::SetClientWidth(int width) {
  impl_->clientWidth = width;
  impl_->ApplySize();
  // The size of the client area decides the strips of the aligned controls, so they are laid out
  // again.
  Realign();
}

int TForm::ClientHeight() const { return impl_->clientHeight; }

void TForm::SetClientHeight(int height) {
  impl_->clientHeight = height;
  impl_->ApplySize();
  Realign();
}

TColor TForm::Color() const { return impl_->color; }

void TForm::SetColor(TColor color) {
  impl_->color = color;
  impl_->ApplyColor();
}

TFont& TForm::Font() { return impl_->font; }

TFormBorderStyle TForm::BorderStyle() const { return impl_->borderStyle; }

void TForm::SetBorderStyle(TFormBorderStyle style) {
  impl_->borderStyle = style;
  impl_->ApplyWindowFlags();
  // The style also decides whether the window has a fixed size, so the limits are set anew.
  impl_->ApplySize();
}

TBorderIcons TForm::BorderIcons() const { return impl_->borderIcons; }

void TForm::SetBorderIcons(TBorderIcons icons) {
  impl_->borderIcons = icons;
  impl_->ApplyWindowFlags();
}

TPosition TForm::Position() const { return impl_->position; }
void TForm::SetPosition(TPosition position) { impl_->position = position; }
int TForm::PixelsPerInch() const { return impl_->pixelsPerInch; }
void TForm::SetPixelsPerInch(int pixelsPerInch) { impl_->pixelsPerInch = pixelsPerInch; }
int TForm::TextHeight() const { return impl_->textHeight; }
void TForm::SetTextHeight(int textHeight) { impl_->textHeight = textHeight; }
bool TForm::Scaled() const { return impl_->scaled; }
void TForm::SetScaled(bool scaled) { impl_->scaled = scaled; }

// Scales in two steps. The font follows the resolution: height -10 stored at 96 becomes -15 at
// 144. The geometry then follows the measured text height: with 13 stored and 26 measured, a
// client width of 320 becomes 640. Both references are updated, so a repeated call with the same
// screen and measure scales nothing further.
void TForm::ScaleToScreen(int screenPpi, const std::function<int(const TFont&)>& textHeightOf) {
  // Both values are divisors below, and textHeight stays 0 when the layout does not give it.
  if (impl_->pixelsPerInch <= 0 || impl_->textHeight <= 0) return;
  if (screenPpi != impl_->pixelsPerInch) {
    // The change reaches the controls with ParentFont through OnChange, which is why ChangeScale
    // leaves their fonts out.
    impl_->font.SetHeight(MulDiv(impl_->font.Height(), screenPpi, impl_->pixelsPerInch));
    impl_->pixelsPerInch = screenPpi;
  }
  const int measured = textHeightOf(impl_->font);
  if (measured > 0 && measured != impl_->textHeight) {
    const int m = measured;
    const int d = impl_->textHeight;
    // An aligned control may set off a Realign against the old client size here; the one at the
    // end corrects that.
    for (TControl* control : impl_->controls) control->ChangeScale(m, d);
    // Set directly rather than through the setters, so that the window is resized once for both
    // dimensions.
    impl_->clientWidth = MulDiv(impl_->clientWidth, m, d);
    impl_->clientHeight = MulDiv(impl_->clientHeight, m, d);
    impl_->textHeight = measured;
    impl_->ApplySize();
  }
  Realign();
}

int TForm::TextHeightOf(const TFont& font) { return QFontMetrics(font.ToQFont()).height(); }

const std::vector<TControl*>& TForm::Controls() const { return impl_->controls; }

std::vector<TWinControl*> TForm::TabOrderList() const {
  std::vector<TWinControl*> list;
  for (TControl* control : impl_->controls) {
    if (auto* win = dynamic_cast<TWinControl*>(control)) list.push_back(win);
  }
  // Controls without a tab order (negative) go last, and the stable sort keeps equal ones in order
  // of insertion: orders 2, -1, 0 come out as 0, 2, -1.
  std::stable_sort(list.begin(), list.end(), [](const TWinControl* a, const TWinControl* b) {
    const int ka = a->TabOrder() < 0 ? INT_MAX : a->TabOrder();
    const int kb = b->TabOrder() < 0 ? INT_MAX : b->TabOrder();
    return ka < kb;
  });
  return list;
}

void TForm::FocusFirstControl() {
  for (TWinControl* control : TabOrderList()) {
    // If no control qualifies, the focus stays as it was.
    if (control->TabStop() && control->CanFocus()) {
      control->Widget()->setFocus(Qt::ActiveWindowFocusReason);
      return;
    }
  }
}

void TForm::InsertControl(TControl* control) {
  // A control already listed keeps its place, so it is neither aligned nor scaled twice.
  if (std::find(impl_->controls.begin(), impl_->controls.end(), control) == impl_->controls.end()) {
    impl_->controls.push_back(control);
  }
}

void TForm::RemoveControl(TControl* control) {
  auto it = std::find(impl_->controls.begin(), impl_->controls.end(), control);
  // An unlisted control is ignored. The remaining ones are not laid out again here.
  if (it != impl_->controls.end()) impl_->controls.erase(it);
}

// With a 320 x 240 client, a top control 30 high gets 0, 0, 320 x 30; a left one 50 wide gets 0,
// 30, 50 x 210; a client-aligned one gets the remaining 270 x 210 at 50, 30.
void TForm::Realign() {
  // SetBounds on an aligned control calls back here; without the flag the passes would nest.
  if (impl_->realigning) return;
  impl_->realigning = true;
  // Aligned controls take their strips off the client area: top and bottom ones first, then
  // left and right ones, and a client-aligned one fills what remains.
  int left = 0;
  int top = 0;
  int right = impl_->clientWidth;
  int bottom = impl_->clientHeight;
  for (TAlign align :
       {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    for (TControl* c : impl_->controls) {
      if (c->Align() != align) continue;
      switch (align) {
        case TAlign::alTop:
          c->SetBounds(left, top, right - left, c->Height());
          // The height is read back after SetBounds, which is virtual, so the strip taken is the
          // one the control has really settled on.
          top += c->Height();
          break;
        case TAlign::alBottom:
          // Placed upwards from the remaining bottom edge, so the first bottom control in the list
          // lies lowest.
          c->SetBounds(left, bottom - c->Height(), right - left, c->Height());
          bottom -= c->Height();
          break;
        case TAlign::alLeft:
          c->SetBounds(left, top, c->Width(), bottom - top);
          left += c->Width();
          break;
        case TAlign::alRight:
          c->SetBounds(right - c->Width(), top, c->Width(), bottom - top);
          right -= c->Width();
          break;
        case TAlign::alClient:
          // Nothing is taken off here, so several client-aligned controls share the same
          // rectangle.
          c->SetBounds(left, top, right - left, bottom - top);
          break;
        case TAlign::alNone:
          break;
      }
    }
  }
  impl_->realigning = false;
}

// Qt takes the order as pairs, linked from front to back: for a, b, c it is told a-b and then b-c.
// A list of fewer than two controls leaves Qt's order alone.
void TForm::UpdateTabOrder() {
  const std::vector<TWinControl*> list = TabOrderList();
  for (size_t i = 1; i < list.size(); ++i) {
    QWidget::setTabOrder(list[i - 1]->Widget(), list[i]->Widget());
  }
}
