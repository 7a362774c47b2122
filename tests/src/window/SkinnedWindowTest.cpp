// The main window drawn by its skin: the body, the path box, the buttons in their states, the
// status bar over the body and the label's colour, checked in grabbed pixels against the
// painter's own faces; skins that lack sections or colour the label otherwise; the buttons'
// fading and glow; and the standard look that comes back when the skin goes.
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include "platform/forms/CompositorWatch.h"
#include "platform/skinpack/SkinAnimator.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/SkinStyle.h"
#include "tests/src/window/WindowSupport.h"

namespace {

// Shows the main window under its skin, grabs it as an image and compares the pixels with faces
// the skin painter makes for the same section, state and size. Most tests use the SkinnedWindow
// fixture with the built-in skin, while the others first set up a skin folder, a changed layout or
// a fake compositor and then build their own form. Hovering is simulated by moving the cursor and
// sending the event by hand, and fades are advanced step by step through the button's
// SkinAnimator, so few checks depend on real time. The painter is reachable only while a skin is
// active.
const QRgb kBody = qRgb(205, 240, 247);  // 16249037, GLOBALINFO's and FORM's COLOR

// Skin colours keep red in the lowest byte, the reverse of QRgb. 3484708, for example, is $352C24
// and gives red 36, green 44, blue 53.
QColor Rgb(uint32_t skinColor) {
  return QColor(skinColor & 0xFF, (skinColor >> 8) & 0xFF, (skinColor >> 16) & 0xFF);
}

// Allows a difference of one per channel, since blending a translucent face in two different ways
// may round differently. Alpha is not compared.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
         std::abs(qBlue(a) - qBlue(b)) <= 1;
}

// Dereferences the current drawing without a check, so call it only while a skin is active; the
// fixture's SetUp asserts that one is.
SkinPainter& Painter() { return SkinDrawing::Current()->Painter(); }

// RGB32 has no transparency, so the pixels can be compared directly with qRgb values, whose alpha
// is 255.
QImage Grab(TForm1& form) {
  return form.ClientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A face as it shows over the body.
QImage OverBody(const QPixmap& face) {
  QImage image(face.size(), QImage::Format_RGB32);
  image.fill(kBody);
  QPainter painter(&image);
  painter.drawPixmap(0, 0, face);
  return image;
}

// Every pixel of grabbed's part at where whose column is outside [skipLeft, skipRight) equals
// expected's.
void ExpectColumnsMatch(const QImage& grabbed, const QRect& where, const QImage& expected,
                        int skipLeft, int skipRight, const char* what) {
  // The loops index expected with coordinates taken from where, so differing sizes would read
  // outside the image.
  ASSERT_EQ(where.size(), expected.size()) << what;
  int mismatches = 0;
  for (int y = 0; y < where.height(); ++y) {
    for (int x = 0; x < where.width(); ++x) {
      // An empty range such as -1, -1 skips nothing, so the whole width is compared.
      if (x >= skipLeft && x < skipRight) continue;
      const QRgb got = grabbed.pixel(where.left() + x, where.top() + y);
      // The counter is raised only for pixels that differ. The first five are reported one by one;
      // the rest only count towards the total checked at the end.
      if (!Near(got, expected.pixel(x, y)) && mismatches++ < 5) {
        ADD_FAILURE() << what << " at " << x << "," << y << ": " << std::hex << got << " not "
                      << expected.pixel(x, y);
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << what;
}

QPushButton* Push(TsButton* button) { return static_cast<QPushButton*>(button->Widget()); }

// Moves the real cursor as well as sending the event, because the animator also goes by where the
// pointer is: a Leave that comes while the pointer is inside does not end the hot state.
void Enter(QWidget* widget) {
  const QPoint inside = widget->rect().center();
  QCursor::setPos(widget->mapToGlobal(inside));
  QEnterEvent enter(inside, inside, widget->mapToGlobal(inside));
  QApplication::sendEvent(widget, &enter);
}

// The caller chooses where the cursor ends up, so that a true leave and one with the pointer still
// over the widget can both be played.
void Leave(QWidget* widget, QPoint cursorAt) {
  QCursor::setPos(cursorAt);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
}

// Takes the fade's steps at once; the number taken.
int FinishFade(SkinAnimator& animator) {
  int steps = 0;
  // The limit ends the loop if a fade never finishes; the caller then gets 1000 instead of a
  // hanging test.
  while (animator.Fading() && steps < 1000) {
    animator.Advance();
    ++steps;
  }
  return steps;
}

class SkinnedWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QCursor::setPos(1, 1);  // away from the window
    form_ = NewForm1();
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
    ASSERT_NE(SkinDrawing::Current(), nullptr);
  }
  std::unique_ptr<TForm1> form_;
};

TEST_F(SkinnedWindow, BodyPathBoxButtonsAndStatusBarAreTheSkinsFaces) {
  EXPECT_NE(dynamic_cast<SkinStyle*>(QApplication::style()), nullptr);
  EXPECT_EQ(form_->Color(), 16249037);
  const QImage grabbed = Grab(*form_);
  EXPECT_EQ(grabbed.pixel(4, 40), kBody);
  EXPECT_EQ(grabbed.pixel(200, 60), kBody);

  // The path box: the EDIT face, its white fill inside a thin border.
  QLineEdit* box = static_cast<QLineEdit*>(form_->sEdit1->Widget());
  EXPECT_EQ(SkinSectionOf(box), "EDIT");
  const QRect boxRect = box->geometry();
  // Only the top three rows are compared: for a box 21 high, the bottom edge moves by -21 + 3 =
  // -18. The face is made at full size and then cropped, and in the focused state because the path
  // box has the focus when the window is first shown.
  ExpectColumnsMatch(grabbed, boxRect.adjusted(0, 0, 0, -boxRect.height() + 3),
                     OverBody(Painter().Face("EDIT", SkinState::kFocused, boxRect.size()))
                         .copy(0, 0, boxRect.width(), 3),
                     -1, -1, "path box top");
  EXPECT_EQ(grabbed.pixel(boxRect.right() - 10, boxRect.center().y()), qRgb(255, 255, 255));
  EXPECT_NE(grabbed.pixel(boxRect.left() + 1, boxRect.center().y()), qRgb(255, 255, 255));
  EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black));  // EDIT has no FONTCOLOR

  // The buttons in the normal state, their captions in BUTTON's FONTCOLOR.
  for (TsButton* button : {form_->sButton1, form_->sButton2, form_->sButton3}) {
    // The ten columns at each end are compared and the middle, which holds the caption, is left
    // out. For a button 41 wide that is columns 0 to 9 and 31 to 40.
    const QRect rect = button->Widget()->geometry();
    const QImage face = OverBody(Painter().Face("BUTTON", SkinState::kNormal, rect.size()));
    ExpectColumnsMatch(grabbed, rect, face, 10, rect.width() - 10, button->Name().c_str());
  }
  // The caption's darkest pixels are BUTTON's FONTCOLOR (3484708), not the palette's black.
  const QRect filter = form_->sButton2->Widget()->geometry();
  // Smoothed text blends into the face at its edges, so the darkest pixel comes closest to the
  // pure text colour. The colour is 36, 44, 53; black would be off by 133 in sum, far beyond the
  // 24 allowed below.
  QRgb darkest = qRgb(255, 255, 255);
  for (int y = filter.top(); y <= filter.bottom(); ++y) {
    for (int x = filter.left(); x <= filter.right(); ++x) {
      const QRgb p = grabbed.pixel(x, y);
      if (qGray(p) < qGray(darkest)) darkest = p;
    }
  }
  const QColor font = Rgb(3484708);
  EXPECT_LE(std::abs(qRed(darkest) - font.red()) + std::abs(qGreen(darkest) - font.green()) +
                std::abs(qBlue(darkest) - font.blue()),
            24)
      << std::hex << darkest;

  // The status bar is 100% transparent: the body shows through under its top border line.
  const QRect bar = form_->sStatusBar1->Widget()->geometry();
  // The point lies at the right end, away from the panel's text, and eight rows down, clear of the
  // border line.
  EXPECT_EQ(grabbed.pixel(bar.right() - 2, bar.top() + 8), kBody);
  const QImage barFace = OverBody(Painter().Face("STATUSBAR", SkinState::kNormal, bar.size()));
  // Makes sure that the border differs from the body; otherwise the next check would also pass
  // with no border drawn.
  EXPECT_NE(barFace.pixel(bar.width() - 2, 0), kBody);
  EXPECT_TRUE(Near(grabbed.pixel(bar.right() - 2, bar.top()), barFace.pixel(bar.width() - 2, 0)));

  // The label: transparent over the body, in GLOBALINFO's FONTCOLOR (FORM gives none).
  QLabel* label = static_cast<QLabel*>(form_->sLabel1->Widget());
  EXPECT_FALSE(label->autoFillBackground());
  EXPECT_EQ(label->palette().color(QPalette::WindowText), Rgb(2171169));
  EXPECT_EQ(grabbed.pixel(label->geometry().right() + 2, label->geometry().top()), kBody);
}

TEST_F(SkinnedWindow, AHotButtonShowsItsHotFace) {
  QPushButton* button = Push(form_->sButton2);
  SkinAnimator* animator = SkinAnimator::Of(button);
  ASSERT_NE(animator, nullptr);
  Enter(button);
  EXPECT_TRUE(animator->Hot());
  // The hot face appears in full only at the end of the fade, so the remaining steps are taken
  // before grabbing.
  FinishFade(*animator);
  EXPECT_EQ(animator->State(), SkinState::kHot);
  const QRect rect = button->geometry();
  const QImage hot = OverBody(Painter().Face("BUTTON", SkinState::kHot, rect.size()));
  // If both states had the same face, the comparison below would prove nothing.
  ASSERT_NE(hot, OverBody(Painter().Face("BUTTON", SkinState::kNormal, rect.size())));
  ExpectColumnsMatch(Grab(*form_), rect, hot, 10, rect.width() - 10, "hot button");
}

TEST_F(SkinnedWindow, RepaintingTakesEveryFaceFromTheCache) {
  // The first grab fills the cache with the faces this window needs, so the counts start from a
  // warm cache.
  Grab(*form_);
  const SkinPainter::Counts before = Painter().Counted();
  Grab(*form_);
  form_->Widget()->repaint();
  const SkinPainter::Counts after = Painter().Counted();
  EXPECT_EQ(after.facesMade, before.facesMade);
  // The hits must grow, which shows that the window was really painted again and did not merely
  // leave the counters alone.
  EXPECT_GT(after.cacheHits, before.cacheHits);
  EXPECT_EQ(after.sectionsDerived, before.sectionsDerived);
}

TEST_F(SkinnedWindow, TheStandardLookComesBackWhenTheSkinGoesAndLeavesAgainWithIt) {
  form_->sSkinManager1->SetActive(false);
  EXPECT_EQ(SkinDrawing::Current(), nullptr);
  EXPECT_EQ(dynamic_cast<SkinStyle*>(QApplication::style()), nullptr);
  EXPECT_EQ(form_->Color(), clBtnFace);
  QLineEdit* box = static_cast<QLineEdit*>(form_->sEdit1->Widget());
  // With no skin drawing the box, the lookup gives an empty section name, although the control
  // keeps its own SkinSection setting.
  EXPECT_EQ(SkinSectionOf(box), "");
  EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black));
  EXPECT_EQ(SkinAnimator::Of(Push(form_->sButton1)), nullptr);
  EXPECT_EQ(SkinSectionOf(Push(form_->sButton1)), "");
  const QImage grabbed = Grab(*form_);
  EXPECT_EQ(grabbed.pixel(4, 40), ColorToQColor(clBtnFace).rgb());

  form_->sSkinManager1->SetActive(true);
  ASSERT_NE(SkinDrawing::Current(), nullptr);
  EXPECT_NE(dynamic_cast<SkinStyle*>(QApplication::style()), nullptr);
  EXPECT_EQ(form_->Color(), 16249037);
  // The animator is looked up afresh, since the lookup gave null while the skin was off.
  EXPECT_NE(SkinAnimator::Of(Push(form_->sButton1)), nullptr);
  EXPECT_EQ(Grab(*form_).pixel(4, 40), kBody);
}

// One variation of the built-in skin: edits are the changes to its settings, label is the text
// colour the label must end up with, and the three flags say which kinds of control the skin still
// draws. An edit that names only a section takes the whole section out.
struct SkinCase {
  const char* what;
  std::vector<SkinEdit> edits;
  QColor label;
  bool editDrawn, buttonsDrawn, barDrawn;
};

// Skins in the skin folder that lack a section, or colour the label otherwise.
TEST(SkinFolder, MissingSectionsAndTheLabelsColourRule) {
  const QColor own = Rgb(2171169);
  // The numbers have red in the low byte: 255 is red, 65280 is green and 16711935 is $FF00FF,
  // which counts as no colour given and leaves the label its own. FORM's font colour applies only
  // with GIVEOWNFONT and a transparency of at most 50; otherwise GLOBALINFO's is asked.
  const SkinCase cases[] = {
      {"the built-in skin's settings", {}, own, true, true, true},
      {"no STATUSBAR", {{"STATUSBAR", "", {}}}, own, true, true, false},
      {"no EDIT", {{"EDIT", "", {}}}, own, false, true, true},
      {"no BUTTON", {{"BUTTON", "", {}}}, own, true, false, true},
      {"GLOBALINFO's FONTCOLOR, FORM without GIVEOWNFONT",
       {{"GLOBALINFO", "FONTCOLOR", "255"}},
       Qt::red,
       true,
       true,
       true},
      {"GLOBALINFO's FONTCOLOR $FF00FF",
       {{"GLOBALINFO", "FONTCOLOR", "16711935"}},
       own,
       true,
       true,
       true},
      {"FORM gives its own font",
       {{"GLOBALINFO", "FONTCOLOR", "255"},
        {"FORM", "GIVEOWNFONT", "TRUE"},
        {"FORM", "FONTCOLOR", "65280"}},
       Qt::green,
       true,
       true,
       true},
      {"FORM gives its own font $FF00FF",
       {{"GLOBALINFO", "FONTCOLOR", "255"},
        {"FORM", "GIVEOWNFONT", "TRUE"},
        {"FORM", "FONTCOLOR", "16711935"}},
       own,
       true,
       true,
       true},
      {"FORM more than half transparent hands the question on",
       {{"GLOBALINFO", "FONTCOLOR", "255"},
        {"FORM", "GIVEOWNFONT", "TRUE"},
        {"FORM", "FONTCOLOR", "65280"},
        {"FORM", "TRANSPARENCY", "51"}},
       Qt::red,
       true,
       true,
       true},
      {"FORM half transparent answers",
       {{"FORM", "GIVEOWNFONT", "TRUE"},
        {"FORM", "FONTCOLOR", "65280"},
        {"FORM", "TRANSPARENCY", "50"}},
       Qt::green,
       true,
       true,
       true},
      {"no FORM: GLOBALINFO's",
       {{"FORM", "", {}}, {"GLOBALINFO", "FONTCOLOR", "255"}},
       Qt::red,
       true,
       true,
       true},
  };
  for (const SkinCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder must be in place before the form loads its skin. Being declared first, it is also
    // destroyed last, after the form that uses it.
    ScopedSkinFolder folder(c.edits);
    auto form = NewForm1();
    ASSERT_NE(SkinDrawing::Current(), nullptr);
    EXPECT_EQ(form->sLabel1->Widget()->palette().color(QPalette::WindowText), c.label);

    QLineEdit* box = static_cast<QLineEdit*>(form->sEdit1->Widget());
    EXPECT_EQ(SkinSectionOf(box), c.editDrawn ? "EDIT" : "");
    // Unskinned, the box shows its own clWhite on clBlack.
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black));

    for (TsButton* button : {form->sButton1, form->sButton2, form->sButton3}) {
      EXPECT_EQ(SkinSectionOf(Push(button)), c.buttonsDrawn ? "BUTTON" : "");
      // An animator exists exactly for those buttons that the skin draws.
      EXPECT_EQ(SkinAnimator::Of(Push(button)) != nullptr, c.buttonsDrawn);
    }

    // The bar's standard look fills it with its Color; the skinned one lets the body through.
    TsStatusBar& bar = *form->sStatusBar1;
    // The canvas is filled with a colour that belongs to neither look, so a pixel that still has
    // it was not painted over.
    QImage image(bar.Width(), bar.Height(), QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    {
      // The inner block ends the painter before the image is read.
      QPainter painter(&image);
      bar.Paint(painter);
    }
    EXPECT_EQ(image.pixel(bar.Width() - 3, 8) == qRgb(10, 200, 30), c.barDrawn);

    // Without the skin the label shows its own colour again.
    form->sSkinManager1->SetActive(false);
    EXPECT_EQ(form->sLabel1->Widget()->palette().color(QPalette::WindowText), own);
  }
}

// A path box whose standard look is drawn: Fusion's frame, not the EDIT face.
TEST(SkinFolder, APathBoxTheSkinLacksIsFusions) {
  // The images are declared outside the blocks so that they outlive the forms. Each form is gone
  // before the next is built, and the folder without EDIT affects only the second.
  QImage skinned, standard;
  {
    auto form = NewForm1();
    skinned = form->sEdit1->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  {
    ScopedSkinFolder folder(std::vector<SkinEdit>{{"EDIT", "", {}}});
    auto form = NewForm1();
    standard = form->sEdit1->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // QWidget::setStyle does not take ownership. The style is declared before the widget, so it is
  // destroyed after it and never leaves the widget with a dangling pointer.
  std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  QLineEdit reference;
  reference.setStyle(fusion.get());
  // The images are compared whole and exactly, so the reference needs the same size and the same
  // palette colours as the box.
  reference.resize(standard.size());
  QPalette palette = reference.palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Window, Qt::white);  // the box's Color
  reference.setPalette(palette);
  EXPECT_EQ(standard, reference.grab().toImage().convertToFormat(QImage::Format_RGB32));
  EXPECT_NE(standard, skinned);
}

TEST(SkinSection, IsUpperCasedWhenSetAndThenLookedUp) {
  ScopedLayout layout(
      ReplacedOnce(LayoutText(), "SkinData.SkinSection = 'EDIT'", "SkinData.SkinSection = 'Edit'"));
  auto form = NewForm1();
  EXPECT_EQ(form->sEdit1->SkinData().SkinSection(), "EDIT");
  EXPECT_EQ(SkinSectionOf(form->sEdit1->Widget()), "EDIT");
}

TEST_F(SkinnedWindow, ButtonsFadeInTheirSectionsStepsToTheTargetFace) {
  QPushButton* button = Push(form_->sButton2);
  SkinAnimator& animator = *SkinAnimator::Of(button);
  const QSize size = button->size();
  const QPixmap normal = Painter().Face("BUTTON", SkinState::kNormal, size);
  const QPixmap hot = Painter().Face("BUTTON", SkinState::kHot, size);

  Enter(button);
  ASSERT_TRUE(animator.Fading());
  EXPECT_EQ(animator.Steps(), 20);  // FADINGITERATIONS
  // A fade starts at the face it leaves: before the first step the frame is still the normal one.
  EXPECT_EQ(animator.Frame(size).toImage(), normal.toImage());
  QImage previous = animator.Frame(size).toImage();
  int steps = 0;
  // The bound of 100 is well above the 20 steps expected, so a fade that does not end fails the
  // count below instead of hanging.
  while (animator.Fading() && steps < 100) {
    animator.Advance();
    ++steps;
    const QImage frame = animator.Frame(size).toImage();
    // Every step must change the picture, so none of the 20 is spent without a visible effect.
    EXPECT_NE(frame, previous) << "step " << steps;
    previous = frame;
  }
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(previous, hot.toImage());

  // A Leave while the pointer is still inside keeps the hot state.
  Leave(button, button->mapToGlobal(QPoint(3, 3)));
  EXPECT_TRUE(animator.Hot());
  EXPECT_FALSE(animator.Fading());

  // The real steps: on the timer, each 15 to 20 ms.
  Leave(button, button->mapToGlobal(QPoint(-5, -5)));
  EXPECT_FALSE(animator.Hot());
  ASSERT_TRUE(animator.Fading());
  QElapsedTimer clock;
  clock.start();
  QTRY_VERIFY_WITH_TIMEOUT(!animator.Fading(), 3000);
  // Twenty steps of at least 15 ms would take 300 ms. One interval is left out, giving 285,
  // because the timer was already running when the clock started.
  EXPECT_GE(clock.elapsed(), 19 * 15);
  EXPECT_EQ(animator.Frame(size).toImage(), normal.toImage());

  // Down and up fade too.
  form_->sButton2->SetOnClick({});
  Enter(button);
  FinishFade(animator);
  QTest::mousePress(button, Qt::LeftButton);
  EXPECT_EQ(animator.State(), SkinState::kPressed);
  ASSERT_TRUE(animator.Fading());
  for (int i = 0; i < 5; ++i) animator.Advance();
  // Released after five steps: back to hot from where the fade has come.
  QTest::mouseRelease(button, Qt::LeftButton);
  EXPECT_EQ(animator.State(), SkinState::kHot);
  EXPECT_TRUE(animator.Fading());
  // Turning back mirrors the progress: 5 of 20 steps were done, so the way back starts at step 20
  // - 5 = 15 and needs only 5 more.
  EXPECT_EQ(animator.Step(), 15);
  EXPECT_EQ(FinishFade(animator), 5);
  // A key's press shows at once.
  QTest::keyPress(button, Qt::Key_Space);
  EXPECT_EQ(animator.State(), SkinState::kPressed);
  EXPECT_FALSE(animator.Fading());
  // Releasing Space clicks the button, which runs nothing because its handler was emptied above.
  QTest::keyRelease(button, Qt::Key_Space);
}

TEST_F(SkinnedWindow, FocusChangesShowAtOnceAndNothingFadesWhileTheWindowIsHidden) {
  QPushButton* button = Push(form_->sButton1);
  SkinAnimator& animator = *SkinAnimator::Of(button);
  button->setFocus();
  EXPECT_EQ(animator.State(), SkinState::kFocused);
  EXPECT_FALSE(animator.Fading());

  Enter(button);
  ASSERT_TRUE(animator.Fading());
  // Minimizing ends a running fade at once instead of leaving it to run unseen.
  form_->Widget()->showMinimized();
  EXPECT_FALSE(animator.Fading());
  form_->Widget()->showNormal();
  // Each part uses another button, so no hover or fade left over from the part before can affect
  // it.
  Enter(Push(form_->sButton3));
  ASSERT_TRUE(SkinAnimator::Of(Push(form_->sButton3))->Fading());
  form_->Widget()->hide();
  EXPECT_FALSE(SkinAnimator::Of(Push(form_->sButton3))->Fading());
  // Here the window is already hidden when the pointer enters, so the fade must not even start.
  Enter(Push(form_->sButton2));
  EXPECT_FALSE(SkinAnimator::Of(Push(form_->sButton2))->Fading());
}

// Tells the animators that a compositing manager runs, or stops.
class FakeCompositor : public CompositorWatch {
 public:
  // Puts itself in place as the compositor watch on construction, and the destructor takes it out
  // again, so two of these must not overlap.
  explicit FakeCompositor(bool running) : CompositorWatch(running) { SetCompositor(this); }
  ~FakeCompositor() override { SetCompositor(nullptr); }
  void Set(bool running) { SetRunning(running); }
};

TEST(SkinnedButton, GlowsWhileHotOnlyWhereACompositingManagerRuns) {
  // Declared before the form, so it is in place when the animators are made and is removed only
  // after they are gone.
  FakeCompositor compositor(true);
  QCursor::setPos(1, 1);
  auto form = NewForm1();
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
  QPushButton* button = Push(form->sButton2);
  SkinAnimator& animator = *SkinAnimator::Of(button);
  EXPECT_EQ(animator.ShownGlow(), nullptr);

  Enter(button);
  const SkinGlowWindow* glow = animator.ShownGlow();
  ASSERT_NE(glow, nullptr);
  // GLOWMARGIN 10 around the button, the button's face cut out of the picture.
  EXPECT_EQ(glow->geometry(),
            QRect(button->mapToGlobal(QPoint(-10, -10)), button->size() + QSize(20, 20)));
  // The glow window also covers the button's own area, so it must let the pointer through and
  // refuse the focus, or the button could no longer be used.
  EXPECT_TRUE(glow->windowFlags() & Qt::WindowTransparentForInput);
  EXPECT_TRUE(glow->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(glow->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_FALSE(glow->isActiveWindow());
  const QImage picture = glow->Image().toImage();
  // The middle of the picture lies over the button and must be clear, while row 8 is within the 10
  // pixel margin above it and must show some glow.
  EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 0);
  EXPECT_GT(qAlpha(picture.pixel(picture.width() / 2, 8)), 0);

  // The button stays hot throughout, so the glow goes and comes back with the compositor alone.
  // The animator is asked again each time, as the earlier pointer may no longer be valid.
  compositor.Set(false);
  EXPECT_EQ(animator.ShownGlow(), nullptr);
  compositor.Set(true);
  EXPECT_NE(animator.ShownGlow(), nullptr);
  // 30 pixels away is outside the 10 pixel glow margin as well as the button.
  Leave(button, button->mapToGlobal(QPoint(-30, -30)));
  EXPECT_EQ(animator.ShownGlow(), nullptr);
}

TEST_F(SkinnedWindow, NoGlowWithoutACompositingManager) {
  // Checks the condition the test rests on: with a compositor running, a missing glow would mean
  // something else.
  ASSERT_FALSE(Compositor().Running());
  QPushButton* button = Push(form_->sButton2);
  Enter(button);
  EXPECT_TRUE(SkinAnimator::Of(button)->Hot());
  EXPECT_EQ(SkinAnimator::Of(button)->ShownGlow(), nullptr);
}

}  // namespace
