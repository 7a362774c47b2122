// Forms: a top-level window built from its layout resource (the form-stream reader reads the
// resource named after the class, upper-cased), with its controls as owned components.
//
// The window is a top-level QWidget; the controls live in its client area, a child widget of
// the client size. The form owns its controls (as components) and its window; the controls
// are freed before the window. Once shown, the form is placed by its Position at the first
// showing only; closing it by its close box or window menu is the form's Close().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/forms/Font.h"
#include "platform/forms/Graphics.h"

class QWidget;
class TControl;
class TWinControl;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
// A set of TBorderIcon values, one bit each (1 << value).
using TBorderIcons = unsigned;
enum class TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};

class TForm : public TComponent {
 public:
  // Creates the window, hidden. The layout is read by ReadLayout, which the most derived
  // class's constructor calls last: the reader binds fields and handlers through virtual
  // calls, which reach the derived class only once it is constructed.
  TForm(TComponent* owner, const std::string& resourceClassName);
  ~TForm() override;
  const TClassInfo& ClassInfo() const override;
  static const TClassInfo& StaticClassInfo();

  // Every form from its construction until its destruction begins, in creation order.
  static const std::vector<TForm*>& Existing();

  // The top-level Qt widget of the window (its client area is a child of it).
  QWidget* Widget() const;
  // The widget the controls are placed in; its size is the client size.
  QWidget* ClientArea() const;

  // The class library's close operation: for the main form, the terminate request; any
  // other form is hidden. Never refused.
  void Close();
  // Shows the window, placing it by its Position at the first showing.
  void Show();
  bool Visible() const;

  // Set before the first showing by the application's show command.
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);

  const std::string& Caption() const;
  void SetCaption(const std::string& caption);

  // Stored settings of the window.
  int Left() const;
  void SetLeft(int left);
  int Top() const;
  void SetTop(int top);
  int ClientWidth() const;
  void SetClientWidth(int width);
  int ClientHeight() const;
  void SetClientHeight(int height);
  TColor Color() const;
  void SetColor(TColor color);
  TFont& Font();
  TFormBorderStyle BorderStyle() const;
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const;
  void SetBorderIcons(TBorderIcons icons);
  TPosition Position() const;
  void SetPosition(TPosition position);
  int PixelsPerInch() const;
  void SetPixelsPerInch(int pixelsPerInch);
  int TextHeight() const;
  void SetTextHeight(int textHeight);
  bool Scaled() const;
  void SetScaled(bool scaled);

  // Scales the layout to a screen of screenPpi: the window font's height first, in
  // proportion to PixelsPerInch; then, when textHeightOf (the height of "0" in a font)
  // measures other than TextHeight in the window font, the client size and every control by
  // measured / TextHeight. ReadState calls it with the screen's resolution and real fonts.
  void ScaleToScreen(int screenPpi, const std::function<int(const TFont&)>& textHeightOf);
  // The height of "0" in font as Qt measures it.
  static int TextHeightOf(const TFont& font);

  // The controls whose parent is this form, in the order they were attached.
  const std::vector<TControl*>& Controls() const;
  // The focusable controls in tab order (TabOrder, then attachment order).
  std::vector<TWinControl*> TabOrderList() const;
  // Gives the focus to the first control in tab order, as on the window's first activation.
  void FocusFirstControl();

  // The layer's hooks for controls: attach and detach, re-place aligned controls, rebuild
  // the focus chain after a change of tab order.
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void Realign();
  void UpdateTabOrder();

  void ReadState(TReader& reader) override;
  void Loaded() override;

 protected:
  // Reads the layout resource named after the class given to the constructor (upper-cased);
  // raises EResNotFound "Resource <class> not found" when it is missing, or the reader's
  // EReadError.
  void ReadLayout();

  struct Impl;
  Impl* impl_;
};
