// SkinTitleBar: the title bar of a skinned window, a child laid across the window's top above
// its contents (SkinFrameMetrics.h places its parts). It paints FORMTITLE's face (hot while
// the window is active), the window's icon, its caption in FORMTITLE's text colour (else
// GLOBALINFO's) and its title buttons from GLOBALINFO's glyphs (BICONCLOSE, BICONMAX, BICONMIN),
// each in its normal, hot or pressed picture, faded while disabled.
//
// Mouse: a left click on a button (pressed and released over it) clicks it; a left press on the
// icon asks for the window menu below it; a left press elsewhere asks to drag the window;
// a right click anywhere but on a button asks for the window menu at the pointer; a double click
// does nothing. It draws nothing while no skin is in use.
//
// Glow: while a title button is hot, the default manager's AllowGlowing is on and a compositing
// manager runs, the button's glow from GLOBALINFO (BICONCLOSEGLOW, BICONCLOSEGLOW0 and
// BICONCLOSEGLOWMARGIN, and their fellows) lies around it in a SkinGlowWindow. Mapping the glow
// under the pointer makes the window system send a Leave while the pointer has not moved; a
// Leave while the pointer is still over the hot button keeps it hot, and the pointer is watched
// until it really leaves.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/skinpack/SkinFrameMetrics.h"
#include "platform/skinpack/SkinGlowWindow.h"
#include "platform/skinpack/SkinState.h"

class SkinTitleBar : public QWidget {
 public:
  enum class Button { kClose, kMaximize, kMinimize };
  struct Callbacks {
    std::function<void(Button)> clicked;
    std::function<void(QPoint globalPos)> menu;
    std::function<void(QPoint globalPos)> drag;
  };

  // buttons: those the window shows, in any order (they are laid out right to left from
  // close).
  SkinTitleBar(QWidget& window, const SkinFrameMetrics& metrics, std::vector<Button> buttons,
               Callbacks callbacks);

  void SetButtonEnabled(Button button, bool enabled);
  // The button's place in the title bar; empty when the window has no such button.
  QRect ButtonRect(Button button) const;
  SkinState ButtonState(Button button) const;
  // The icon's place; empty while the window has no icon (dialogs and boxes).
  QRect IconRect() const;
  // Where the caption is written: between the icon (or the left border) and the buttons.
  QRect CaptionRect() const;
  // The title bar's width at which the whole of caption fits beside the icon and the buttons.
  int WidthFor(const QString& caption) const;
  // Where the window menu opens when asked for from the icon or the keyboard (global).
  QPoint MenuPosition() const;
  // The button whose glyph key is wanted ("BICONCLOSE").
  static const char* GlyphKey(Button button);
  // The glow window while one is shown; null otherwise.
  const QWidget* ShownGlow() const;
  // Shows, moves or hides the glow as the hot button, the window and the compositor say.
  void UpdateGlow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  struct Part {
    Button button;
    QRect rect;
    bool enabled = true;
  };

  void Layout();
  const Part* PartAt(const QPoint& pos) const;
  Part* Find(Button button);
  const Part* Find(Button button) const;
  void SetHot(const Part* part);
  void WatchLeave();

  QWidget& window_;
  SkinFrameMetrics metrics_;
  std::vector<Part> parts_;
  Callbacks callbacks_;
  const Part* hot_ = nullptr;
  const Part* pressed_ = nullptr;
  SkinGlowWindow* glow_ = nullptr;
  QTimer leaveWatch_;
};
