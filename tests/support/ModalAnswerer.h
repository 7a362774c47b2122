// Answers the modal windows a test opens: each answer, in order, is given the next modal
// window that becomes active (file dialog or message box). A modal window that no answer is
// waiting for, or one still open after the watchdog's time, is rejected and fails the test, so
// a missed answer never hangs the run.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>

class ModalAnswerer {
 public:
  using Answer = std::function<void(QWidget* modal)>;

  explicit ModalAnswerer(int watchdogMs = 10000) : watchdogMs_(watchdogMs) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  ~ModalAnswerer() {
    timer_.stop();
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " expected modal window(s) never shown";
  }

  void Then(Answer answer) { answers_.push_back(std::move(answer)); }
  size_t Pending() const { return answers_.size(); }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
      current_ = nullptr;
      return;
    }
    if (modal == current_) {
      if (since_.elapsed() > watchdogMs_) {
        ADD_FAILURE() << "modal window \"" << modal->windowTitle().toStdString()
                      << "\" still open after the watchdog's time";
        Reject(modal);
      }
      return;
    }
    current_ = modal;
    since_.start();
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected modal window \"" << modal->windowTitle().toStdString() << "\"";
      Reject(modal);
      return;
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    // Answered from a timer of its own, so that this poll returns first and a modal window
    // the answer opens (Qt does not re-enter a timer that is still running) is seen too.
    QPointer<QWidget> target(modal);
    QTimer::singleShot(0, modal, [answer = std::move(answer), target] {
      if (target) answer(target.data());
    });
  }

  static void Reject(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  }

  QTimer timer_;
  std::deque<Answer> answers_;
  QPointer<QWidget> current_;
  QElapsedTimer since_;
  int watchdogMs_;
};
