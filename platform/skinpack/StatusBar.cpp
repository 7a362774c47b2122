/*
 * Shows a row of text panels in a bar, drawn either from a skin section or in the standard look.
 * Each setter and the panel collection's callback end in Redraw, which only asks the widget to
 * repaint; the widget's paint event then calls back into Paint. Paint lays the bar out afresh each
 * time: PanelRects gives the rectangles, TextArea narrows each one and ShownText fits the text to
 * it. SkinChanged settles in advance which look Paint will use, by filling or emptying
 * drawnSection_.
 */
#include "platform/skinpack/StatusBar.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "platform/forms/PropertyTable.h"
#include "platform/forms/QtText.h"
#include "platform/forms/rules/PanelText.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/system/CodePage.h"

namespace {

// Leaves all drawing to the bar. The owner pointer is not owned and is merely stored at
// construction, because the widget is created before the bar's own members exist.
class StatusBarWidget : public QWidget {
 public:
  explicit StatusBarWidget(const TsStatusBar* owner) : owner_(owner) {
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    owner_->Paint(painter);
  }

 private:
  const TsStatusBar* owner_;
};

TClassInfo MakeClassInfo() {
  TClassInfo info;
  info.className = "TsStatusBar";
  info.parent = &TWinControl::StaticClassInfo();
  info.create = [](TComponent* owner) -> TComponent* { return new TsStatusBar(owner); };
  info.properties = {
      {"Panels",
       [](TPersistent& i, TReader& r) {
         // Clearing first makes the stored panels replace those already in the bar. The reader
         // then calls the lambda for an object to fill, and each call appends a panel.
         TStatusPanels& panels = static_cast<TsStatusBar&>(i).Panels();
         panels.Clear();
         r.ReadCollection([&panels]() -> TPersistent* { return &panels.Add(); });
       },
       nullptr},
      BooleanProperty("SimplePanel", &TsStatusBar::SetSimplePanel),
      StringProperty("SimpleText", &TsStatusBar::SetSimpleText),
      BooleanProperty("UseSystemFont", &TsStatusBar::SetUseSystemFont),
      ObjectProperty("SkinData", &TsStatusBar::SkinData),
  };
  return info;
}

int AlignmentFlags(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify:
      return Qt::AlignRight;
    case TAlignment::taCenter:
      return Qt::AlignHCenter;
    case TAlignment::taLeftJustify:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace

const TClassInfo& TsStatusBar::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo();
  return info;
}

const TClassInfo& TsStatusBar::ClassInfo() const { return StaticClassInfo(); }

// The panel callback captures this bar, which is sound because panels_ is a member and shares its
// lifetime. The callback may run for any change of the collection or of a single panel.
TsStatusBar::TsStatusBar(TComponent* owner)
    : TWinControl(owner, new StatusBarWidget(this), clBtnFace, false),
      panels_([this] { Redraw(); }) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  SetBounds(0, 0, 0, 19);
  SetAlign(TAlign::alBottom);
}

void TsStatusBar::SetSimplePanel(bool simplePanel) {
  simplePanel_ = simplePanel;
  Redraw();
}

void TsStatusBar::SetSimpleText(const std::string& text) {
  if (text == simpleText_) return;
  simpleText_ = text;
  Redraw();
}

void TsStatusBar::SetUseSystemFont(bool useSystemFont) {
  useSystemFont_ = useSystemFont;
  Redraw();
}

// The rectangles run in panel order, so a position in the result is also the index into panels_;
// Paint relies on this. Without SimplePanel, a bar with no panels gives an empty result.
std::vector<QRect> TsStatusBar::PanelRects() const {
  const int barWidth = Width();
  const int barHeight = Height();
  if (simplePanel_) return {QRect(0, 0, barWidth, barHeight)};
  std::vector<QRect> rects;
  int left = 0;
  const int count = panels_.Count();
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    // The last panel's own Width is ignored. With widths 50 and 80 in a bar 200 wide, the panels
    // cover x 0 to 49 and 50 to 199.
    const int right = last ? barWidth : left + panels_[i].Width();
    // A QRect built from two corner points includes both of them, hence the 1 taken off right and
    // height.
    rects.emplace_back(QPoint(left, 0), QPoint(right - 1, barHeight - 1));
    left = right;
  }
  return rects;
}

// adjusted() adds its arguments to the edges, so the right and bottom insets are negative. A panel
// of 50 by 19 leaves a text area of 40 by 14.
QRect TsStatusBar::TextArea(const QRect& panel) { return panel.adjusted(4, 2, -6, -3); }

QFont TsStatusBar::PanelFont() const {
  return useSystemFont_ ? QApplication::font() : Font().ToQFont();
}

// With SimplePanel the index is ignored; otherwise one outside the collection raises EListError.
// Widths are measured in PanelFont, the font Paint also sets, so the fitted text matches what is
// drawn.
std::string TsStatusBar::ShownText(int index, int width) const {
  const std::string& text = simplePanel_ ? simpleText_ : panels_[index].Text();
  const QFontMetrics metrics(PanelFont());
  return FitPanelText(
      text, width,
      [&metrics](const std::string& shown) { return metrics.horizontalAdvance(ToQString(shown)); },
      codepage::SystemCodePage());
}

void TsStatusBar::ChangeScale(int m, int d) {
  const TRect r = ScaleEdges(BoundsRect(), m, d);
  SetBounds(r.left, r.top, r.right - r.left, Height());
  // Only the bar's own font is scaled here; one taken from the parent or the desktop keeps its
  // size.
  if (!ParentFont() && !useSystemFont_) Font().SetSize(MulDiv(Font().Size(), m, d));
}

void TsStatusBar::Paint(QPainter& painter) const {
  const QWidget* widget = Widget();
  const QPalette& palette = widget->palette();
  // The drawing is fetched at each paint and not kept. If there is none by now, the bar falls back
  // to its standard look even with a section name set.
  SkinDrawing* drawing = drawnSection_.empty() ? nullptr : SkinDrawing::Current();
  QColor textColor = palette.color(QPalette::WindowText);
  if (drawing != nullptr) {
    drawing->Painter().Paint(painter, widget->rect(), drawnSection_, SkinState::kNormal);
    textColor = drawing->Painter().TextColor(drawnSection_, SkinState::kNormal).value_or(textColor);
  } else {
    painter.fillRect(widget->rect(), ColorToQColor(Color()));
  }
  painter.setFont(PanelFont());
  const std::vector<QRect> rects = PanelRects();
  for (size_t i = 0; i < rects.size(); ++i) {
    const QRect& rect = rects[i];
    TAlignment alignment = TAlignment::taLeftJustify;
    TStatusPanelBevel bevel = TStatusPanelBevel::pbNone;
    if (!simplePanel_) {
      const TStatusPanel& panel = panels_[static_cast<int>(i)];
      // An owner-drawn panel gets neither bevel nor text, but it still takes up its width in the
      // layout.
      if (panel.Style() != TStatusPanelStyle::psText) continue;
      alignment = panel.Alignment();
      bevel = panel.Bevel();
    }
    if (bevel != TStatusPanelBevel::pbNone && drawing == nullptr) {
      qDrawShadePanel(&painter, rect, palette, bevel == TStatusPanelBevel::pbLowered, 1);
    }
    const QRect area = TextArea(rect);
    const std::string shown = ShownText(static_cast<int>(i), area.width());
    if (shown.empty()) continue;
    // Saving and restoring confines the clip to this panel. Without it the next panel's bevel and
    // text would be cut to this text area.
    painter.save();
    painter.setClipRect(area);
    painter.setPen(textColor);
    painter.drawText(area, AlignmentFlags(alignment) | Qt::AlignVCenter | Qt::TextSingleLine,
                     ToQString(shown));
    painter.restore();
  }
}

void TsStatusBar::SkinChanged(SkinDrawing* drawing) {
  const std::string& section = skinData_.SkinSection();
  const bool drawn = Draws(drawing, section);
  // The name is copied, so Paint keeps using the section chosen here until the next SkinChanged.
  drawnSection_ = drawn ? section : "";
  Redraw();
}

void TsStatusBar::Redraw() {
  // update() only schedules a paint, so several changes in a row, as when panels are loaded, can
  // end in one repaint.
  if (Widget() != nullptr) Widget()->update();
}
