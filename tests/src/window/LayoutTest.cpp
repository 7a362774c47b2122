// The main window as the real layout resource builds it: controls, geometry, texts in the
// system code page, fonts, colours, skin sections and the window's frame.
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTextLayout>

#include "platform/forms/QtText.h"
#include "tests/src/window/WindowSupport.h"

namespace {

// Builds the main window from its layout resource and compares what comes out with the values the
// layout stores: positions, bound fields, texts, fonts, colours, frame and icon. Tests that depend
// on the resolution, the code page or the layout text set up a scoped override first and then call
// NewForm1, because the form reads these while it is being built. The last tests feed it damaged
// or absent layouts and check the exceptions that come back.
struct Placed {
  const char* name;
  QRect geometry;
};

// An unknown name, or a component that is not a TControl, gives an empty rectangle, which equals
// none of the expected ones, so the caller's comparison fails and names it. A control outside the
// client area is reported here, but its geometry is still returned.
QRect WidgetGeometry(TForm1& form, const char* name) {
  auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
  if (control == nullptr) return {};
  EXPECT_EQ(control->Widget()->parentWidget(), form.ClientArea()) << name;
  return control->Widget()->geometry();
}

TEST(Layout, ControlsStandWhereTheLayoutPutsThemAt96Dpi) {
  // 96 dpi is the resolution the layout was stored at, so its numbers must come through unscaled.
  // The override has to exist before the form is built.
  ScopedScreenPpi ppi(96);
  auto form = NewForm1();
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(form->ClientArea()->size(), QSize(426, 104));
  // Equal minimum and maximum sizes keep the user from resizing the window.
  EXPECT_EQ(form->Widget()->minimumSize(), QSize(426, 104));
  EXPECT_EQ(form->Widget()->maximumSize(), QSize(426, 104));

  // The rectangles are left, top, width and height within the client area. The status bar, for
  // example, starts at 85 and is 19 high, so it ends exactly at the client height of 104.
  const Placed placed[] = {
      {"sEdit1", QRect(88, 11, 281, 21)},     {"sButton1", QRect(376, 8, 41, 25)},
      {"sButton2", QRect(256, 48, 75, 25)},   {"sButton3", QRect(344, 48, 75, 25)},
      {"sStatusBar1", QRect(0, 85, 426, 19)},
  };
  for (const Placed& p : placed) EXPECT_EQ(WidgetGeometry(*form, p.name), p.geometry) << p.name;

  // The label keeps its corner and takes the size of its text.
  QLabel* label = static_cast<QLabel*>(form->sLabel1->Widget());
  EXPECT_EQ(label->geometry().topLeft(), QPoint(16, 16));
  // A size equal to the size hint means that the label is fitted to its text, whatever width the
  // layout stores.
  EXPECT_EQ(label->size(), label->sizeHint());
  EXPECT_EQ(label->height(), 13);
  EXPECT_FALSE(label->autoFillBackground());
}

TEST(Layout, FieldsAndHandlersAreBound) {
  auto form = NewForm1();
  const std::pair<const char*, TComponent*> fields[] = {
      {"sLabel1", form->sLabel1},
      {"sEdit1", form->sEdit1},
      {"sButton1", form->sButton1},
      {"sButton2", form->sButton2},
      {"sButton3", form->sButton3},
      {"OpenDialog1", form->OpenDialog1},
      {"SaveDialog1", form->SaveDialog1},
      {"sStatusBar1", form->sStatusBar1},
      {"sSkinManager1", form->sSkinManager1},
  };
  // Each field must hold the very object that FindComponent returns for its name, not merely one
  // of the same class.
  for (const auto& [name, field] : fields) {
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(form->FindComponent(name), field) << name;
  }
  // Creation order is the stored order.
  std::vector<std::string> order;
  for (TComponent* c : form->Components()) order.push_back(c->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"sLabel1", "sEdit1", "sButton1", "sButton2",
                                             "sButton3", "sStatusBar1", "OpenDialog1",
                                             "SaveDialog1", "sSkinManager1"}));
  for (TsButton* button : {form->sButton1, form->sButton2, form->sButton3}) {
    EXPECT_TRUE(button->OnClick()) << button->Name();
    auto* push = static_cast<QPushButton*>(button->Widget());
    // QPushButton would otherwise let Enter click a button that does not have the focus, and Enter
    // in the path box must click nothing.
    EXPECT_FALSE(push->isDefault()) << button->Name();
    EXPECT_FALSE(push->autoDefault()) << button->Name();
  }
  EXPECT_TRUE(form->OpenDialog1->Filter.empty());
  EXPECT_TRUE(form->SaveDialog1->FileName.empty());
}

struct Texts {
  int codePage;
  std::string caption, label, choose, filter, leave, panel, imeName;
};

// The 16-bit texts come out in the system code page; under 1252 what it lacks becomes "?".
// Font names and skin sections are 8-bit texts and never change.
TEST(Layout, TextsAreInTheSystemCodePage) {
  // Each character that 1252 lacks becomes one "?", so the eight Chinese characters and full-width
  // brackets after "Varnoq" give eight, while the ASCII digits, spaces and brackets stay. The
  // backslash in the last text breaks up a sequence that could be read as a trigraph.
  const Texts cases[] = {
      {codepage::kUtf8, "Varnoq过滤重复（赠品）", "过滤文件：", "选择", "过滤", "离开",
       "待过滤数据：0条，成功删除重复数据：0条", "中文 (简体) - 搜狗拼音输入法"},
      {codepage::kWestern, "Varnoq" + std::string(8, '?'), "?????", "??", "??", "??",
       "??????0???????????0?", "?? (?\?) - ???????"},
  };
  for (const Texts& t : cases) {
    // Switched before the form is built so that its texts load under this code page; the override
    // and the form both end with the round.
    ScopedCodePage codePage(t.codePage);
    auto form = NewForm1();
    const std::string cp = " under code page " + std::to_string(t.codePage);
    EXPECT_EQ(form->Caption(), t.caption) << cp;
    EXPECT_EQ(form->sLabel1->Caption(), t.label) << cp;
    EXPECT_EQ(form->sButton1->Caption(), t.choose) << cp;
    EXPECT_EQ(form->sButton2->Caption(), t.filter) << cp;
    EXPECT_EQ(form->sButton3->Caption(), t.leave) << cp;
    EXPECT_EQ(form->sStatusBar1->Panels()[0].Text(), t.panel) << cp;
    EXPECT_EQ(form->sEdit1->ImeName(), t.imeName) << cp;
    EXPECT_EQ(form->sEdit1->Text(), "") << cp;
    // What Qt shows is the same text decoded again.
    EXPECT_EQ(form->Widget()->windowTitle(), ToQString(t.caption)) << cp;
    EXPECT_EQ(static_cast<QLabel*>(form->sLabel1->Widget())->text(), ToQString(t.label)) << cp;
    EXPECT_EQ(static_cast<QPushButton*>(form->sButton2->Widget())->text(), ToQString(t.filter))
        << cp;

    for (TFont* font : {&form->Font(), &form->sLabel1->Font(), &form->sEdit1->Font(),
                        &form->sButton1->Font(), &form->sEdit1->BoundLabel().Font()}) {
      EXPECT_EQ(font->Name(), "MS Sans Serif") << cp;
    }
    EXPECT_EQ(form->sEdit1->SkinData().SkinSection(), "EDIT") << cp;
    for (TsButton* b : {form->sButton1, form->sButton2, form->sButton3}) {
      EXPECT_EQ(b->SkinData().SkinSection(), "BUTTON") << b->Name() << cp;
    }
    EXPECT_EQ(form->sStatusBar1->SkinData().SkinSection(), "STATUSBAR") << cp;
  }
}

TEST(Layout, FontsColoursAndDefaults) {
  auto form = NewForm1();
  // The layout's clBtnFace gives way to the skin's colour (GLOBALINFO's COLOR) while the skin
  // is in use.
  EXPECT_EQ(form->Color(), 16249037);
  // A negative height counts the pixels of the characters themselves. At 96 dpi, 11 pixels are 11
  // * 72 / 96 = 8.25, so about 8 points.
  EXPECT_EQ(form->Font().Height(), -11);
  EXPECT_EQ(form->Font().Color(), clWindowText);
  EXPECT_EQ(form->Font().Charset(), DEFAULT_CHARSET);
  EXPECT_EQ(form->Font().Style(), 0u);

  // The label and the path box hold fonts of their own; the buttons follow the window's.
  EXPECT_FALSE(form->sLabel1->ParentFont());
  EXPECT_EQ(form->sLabel1->Font().Color(), 2171169);
  // 2171169 is $212121, which is 33 in each of the three channels.
  EXPECT_EQ(form->sLabel1->Widget()->palette().color(QPalette::WindowText), QColor(33, 33, 33));
  EXPECT_FALSE(form->sEdit1->ParentFont());
  EXPECT_EQ(form->sEdit1->Font().Color(), clBlack);
  EXPECT_EQ(form->sEdit1->Color(), clWhite);
  EXPECT_EQ(form->sEdit1->Widget()->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(form->sEdit1->Widget()->palette().color(QPalette::Text), QColor(Qt::black));
  for (TsButton* b : {form->sButton1, form->sButton2, form->sButton3}) {
    EXPECT_TRUE(b->ParentFont()) << b->Name();
    EXPECT_TRUE(b->Font() == form->Font()) << b->Name();
  }
  // "MS Sans Serif" is not installed here; fontconfig gives a font in which 11 pixels make
  // "0" 13 high, so the layout keeps its size.
  EXPECT_EQ(TForm::TextHeightOf(form->Font()), 13);

  const TsBoundLabel& bound = form->sEdit1->BoundLabel();
  // The cast is there because bound is a const reference and Active is called on a non-const
  // object.
  EXPECT_FALSE(const_cast<TsBoundLabel&>(bound).Active());
  EXPECT_EQ(bound.Layout(), TsCaptionLayout::sclLeft);
  EXPECT_TRUE(bound.UseSkinColor());
  EXPECT_FALSE(form->sEdit1->SkinData().CustomColor());
  EXPECT_FALSE(form->sEdit1->SkinData().CustomFont());

  TsStatusBar& bar = *form->sStatusBar1;
  EXPECT_EQ(bar.Align(), TAlign::alBottom);
  EXPECT_FALSE(bar.SimplePanel());
  EXPECT_TRUE(bar.UseSystemFont());
  EXPECT_EQ(bar.Widget()->focusPolicy(), Qt::NoFocus);
  ASSERT_EQ(bar.Panels().Count(), 1);
  EXPECT_EQ(bar.Panels()[0].Width(), 50);
  EXPECT_EQ(bar.Panels()[0].Alignment(), TAlignment::taLeftJustify);
  EXPECT_EQ(bar.Panels()[0].Bevel(), TStatusPanelBevel::pbLowered);
  EXPECT_EQ(bar.Panels()[0].Style(), TStatusPanelStyle::psText);
}

TEST(Layout, FixedFrameWithMinimizeAndWindowMenuButNoMaximize) {
  auto form = NewForm1();
  EXPECT_EQ(form->BorderStyle(), TFormBorderStyle::bsSingle);
  EXPECT_EQ(form->Position(), TPosition::poScreenCenter);
  const Qt::WindowFlags flags = form->Widget()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST(Layout, WindowShowsTheProgramIcon) {
  auto form = NewForm1();
  const QIcon icon = form->Widget()->windowIcon();
  ASSERT_FALSE(icon.isNull());
  // Exactly one size is expected, so an additional picture in the icon would fail here too.
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
  const QImage image = icon.pixmap(32, 32).toImage();
  EXPECT_TRUE(image.hasAlphaChannel());
  // Transparent corners, opaque body.
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(10, 16)), 255);
}

// The layout's font has no Chinese; the texts must still come out in a font that has every
// glyph (no empty boxes).
TEST(Layout, ChineseTextsRenderInAFallbackFont) {
  ScopedCodePage utf8(codepage::kUtf8);
  auto form = NewForm1();
  // QTextLayout picks a fallback font for characters the requested one lacks, and its glyph runs
  // tell which font was really used for which glyphs.
  QTextLayout layout(ToQString(form->sLabel1->Caption()), form->sLabel1->Font().ToQFont());
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  int glyphs = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    for (quint32 index : run.glyphIndexes()) {
      // Glyph index 0 is the font's "missing glyph", usually drawn as an empty box.
      EXPECT_NE(index, 0u) << "missing glyph in " << run.rawFont().familyName().toStdString();
      ++glyphs;
    }
  }
  // The label's text has five characters with one glyph each. The count also keeps the test from
  // passing when the loops above saw no glyphs at all.
  EXPECT_EQ(glyphs, 5);
}

// One damaged layout: from is the text in the good layout that to replaces, and message is a part
// that the resulting error must contain, not its whole text.
struct BadLayout {
  const char* what;
  const char* from;
  const char* to;
  const char* message;
};

TEST(Layout, FaultsInTheLayoutAreReadErrors) {
  // Some fragments take in neighbouring text to hit the right object. The font style case includes
  // the ImeName line that follows, which ties the change to sEdit1, the control named in its
  // message.
  const BadLayout cases[] = {
      {"unknown identifier", "BoundLabel.Layout = sclLeft", "BoundLabel.Layout = sclNowhere",
       "Error reading sEdit1.BoundLabel.Layout: Invalid property value"},
      {"unknown colour", "Color = clWhite", "Color = clPaper",
       "Error reading sEdit1.Color: Invalid property value"},
      {"unknown font style", "    Font.Style = []\n    ImeName",
       "    Font.Style = [fsWide]\n    ImeName",
       "Error reading sEdit1.Font.Style: Invalid property value"},
      {"unknown property", "    ImeName =", "    ImeTitle =",
       "Error reading sEdit1.ImeTitle: Property ImeTitle does not exist"},
      {"unknown handler", "OnClick = sButton3Click", "OnClick = sButton4Click",
       "Error reading sButton3.OnClick: Method sButton4Click not found"},
      {"field of another class", "object SaveDialog1: TSaveDialog",
       "object SaveDialog1: TOpenDialog",
       "Invalid component class TOpenDialog for field SaveDialog1"},
  };
  for (const BadLayout& c : cases) {
    // The damaged text must be in place before NewForm1 reads it, and it is withdrawn at the end
    // of each round so that the next case starts from the good layout.
    ScopedLayout layout(ReplacedOnce(LayoutText(), c.from, c.to));
    try {
      NewForm1();
      // Reached only when the form was built in spite of the fault. An exception of another type
      // is not caught here and fails the test by itself.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.what << ": " << e.Message();
    }
  }
}

TEST(Layout, MissingLayoutResourceIsResNotFound) {
  // An empty optional stands for a program without the layout resource, as opposed to one whose
  // layout is faulty.
  ScopedLayout none(std::nullopt);
  try {
    NewForm1();
    ADD_FAILURE() << "no error";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource TForm1 not found");
  }
}

}  // namespace
