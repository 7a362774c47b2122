#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/forms/Application.h"
#include "tests/support/ModalAnswerer.h"

namespace {

// Spins ProcessMessages the way the duplicate pass does until done() or two seconds passed.
template <class Done>
bool PumpUntil(TApplication& app, Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 2000) return false;
    app.ProcessMessages();
  }
  return true;
}

TEST(MessageLoop, QuitTakenDuringAHandlerOnlySetsTheFlagAndRunEndsAfterIt) {
  TApplication app(nullptr);
  bool handlerFinished = false;
  bool terminatedInside = false;
  QTimer::singleShot(0, [&] {
    app.Terminate();
    terminatedInside = PumpUntil(app, [&] { return app.Terminated(); });
    // The handler runs on to its end although the quit has been taken.
    handlerFinished = true;
  });
  app.Run();
  EXPECT_TRUE(terminatedInside);
  EXPECT_TRUE(handlerFinished);
  EXPECT_TRUE(app.Terminated());
}

TEST(MessageLoop, ProcessMessagesDeliversAQueuedEventWithinAPass) {
  TApplication app(nullptr);
  bool clicked = false;
  QTimer::singleShot(0, [&] { clicked = true; });
  EXPECT_TRUE(PumpUntil(app, [&] { return clicked; }));
  // Later in the same pass, a further event still comes through.
  clicked = false;
  QTimer::singleShot(0, [&] { clicked = true; });
  EXPECT_TRUE(PumpUntil(app, [&] { return clicked; }));
  EXPECT_FALSE(app.Terminated());
}

TEST(MessageLoop, ModalBoxKeepsWorkingAfterAQuitWasRecorded) {
  TApplication app(nullptr);
  bool stillShown = false;
  ModalAnswerer answerer;
  answerer.Then([&](QWidget* modal) {
    app.Terminate();
    QTest::qWait(30);
    stillShown = modal->isVisible() && app.Terminated();
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Ok)->click();
  });
  // A second box after the quit still shows and waits for its answer.
  answerer.Then(
      [&](QWidget* modal) { static_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click(); });
  EXPECT_EQ(app.MessageBox("first", "caption", MB_OK), IDOK);
  EXPECT_EQ(app.MessageBox("second", "caption", MB_OK), IDOK);
  EXPECT_TRUE(stillShown);
  EXPECT_TRUE(app.Terminated());
}

}  // namespace
