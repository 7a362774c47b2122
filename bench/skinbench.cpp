// skinbench start [noskin] [LAUNCHED]: starts as the program does (the runtime's units, the
// main window from its layout, the message loop) and prints the milliseconds from the top of
// main to the end of the window's first painted frame, and, given LAUNCHED (the wall-clock time
// the process was launched, in seconds since the epoch: bash's $EPOCHREALTIME), from the launch,
// loading the libraries included. With noskin the layout's skin manager has Active off, so no
// skin is read or drawn. Both read the layout compiled from its text before the clock starts.
//
// skinbench paint [noskin]: the same start with the skin, then, on the shown window: the GUI
// thread's CPU time for the filter button's hot/cold transition with its fading (pointer in,
// every step painted, pointer out, every step painted) on the fade's timer, the first one and a
// later one; the same steps taken one after the other, which is their own work; an idle event
// loop waking as often, and the button repainted as often without fading, for comparison; and
// what repainting the whole window a hundred times asks of the painter (faces made, cache
// hits). With noskin: the standard button repainted as often on the same timer.
#include <time.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Runtime.h"
#include "platform/skinpack/SkinAnimator.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/system/Resources.h"
#include "src/Unit1.h"
#include "tools/formc/FormCompiler.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The layout, with the skin manager's Active off for noskin.
std::vector<uint8_t> Layout(bool skin) {
  std::string text;
  {
    std::ostringstream all;
    all << std::ifstream(VARNOQ_TFORM1_TEXT, std::ios::binary).rdbuf();
    text = all.str();
  }
  if (!skin) {
    const std::string head = "object sSkinManager1: TsSkinManager\n";
    const size_t at = text.find(head);
    if (at == std::string::npos) throw std::runtime_error("no skin manager in the layout");
    text.insert(at + head.size(), "    Active = False\n");
  }
  return CompileForm(text, [](const std::string& name) {
    return FileBytes(std::string(VARNOQ_BUILTIN_SKIN_DIR) + "/" + name);
  });
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void WaitWhileFading(const SkinAnimator& animator) {
  while (animator.Fading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void PointerIn(QAbstractButton& button) {
  const QPoint inside = button.rect().center();
  QCursor::setPos(button.mapToGlobal(inside));
  QEnterEvent enter(inside, inside, button.mapToGlobal(inside));
  QApplication::sendEvent(&button, &enter);
}

void PointerOut(QAbstractButton& button) {
  QCursor::setPos(button.mapToGlobal(QPoint(-20, -20)));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &leave);
}

struct Cost {
  double cpuMs = 0;
  int paints = 0;
};

// One hot/cold transition with its fades: pointer in, every step, pointer out, every step. On
// the fade's own timer, or with the steps taken one after the other (the steps' work alone).
Cost Transition(QAbstractButton& button, SkinAnimator& animator, bool onTimer) {
  PaintCounter counter;
  button.installEventFilter(&counter);
  const double start = ThreadCpuMs();
  for (bool in : {true, false}) {
    if (in) {
      PointerIn(button);
    } else {
      PointerOut(button);
    }
    if (onTimer) {
      WaitWhileFading(animator);
    } else {
      while (animator.Fading()) animator.Advance();
    }
  }
  const Cost cost{ThreadCpuMs() - start, counter.paints};
  button.removeEventFilter(&counter);
  return cost;
}

// The CPU of an event loop that wakes for a timer of the fade's step as often as a
// transition's steps, and repaints the button each time when asked: what waking alone, and
// repainting alone, cost on this machine.
double OnStepTimer(int wakes, QAbstractButton* repainted) {
  QTimer timer;
  timer.setInterval(SkinAnimator::kStepMs);
  int ticks = 0;
  QObject::connect(&timer, &QTimer::timeout, [&ticks, repainted] {
    ++ticks;
    if (repainted != nullptr) repainted->repaint();
  });
  timer.start();
  const double start = ThreadCpuMs();
  while (ticks < wakes) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return ThreadCpuMs() - start;
}

// Without the skin: the standard button repainted on the step timer.
int PaintStandard() {
  auto* button = static_cast<QAbstractButton*>(Form1->sButton2->Widget());
  std::printf("the standard button repainted 40 times on the %d ms timer: %.2f ms CPU\n",
              SkinAnimator::kStepMs, OnStepTimer(40, button));
  return 0;
}

int Paint() {
  auto* button = static_cast<QAbstractButton*>(Form1->sButton2->Widget());
  SkinAnimator* animator = SkinAnimator::Of(button);
  SkinDrawing* drawing = SkinDrawing::Current();
  if (animator == nullptr || drawing == nullptr) {
    std::fprintf(stderr, "the skin does not draw the filter button\n");
    return 1;
  }
  const int steps = drawing->Painter().Look("BUTTON")->fadingIterations;
  const Cost first = Transition(*button, *animator, true);
  const Cost later = Transition(*button, *animator, true);
  const Cost work = Transition(*button, *animator, false);
  std::printf(
      "hot/cold transition, %d steps each way, on the %d ms timer: first %.2f ms CPU "
      "(%d paints), later %.2f ms CPU (%d paints); the steps one after the other: "
      "%.2f ms CPU (%d paints)\n",
      steps, SkinAnimator::kStepMs, first.cpuMs, first.paints, later.cpuMs, later.paints,
      work.cpuMs, work.paints);
  std::printf(
      "on the same timer, %d times: an idle loop waking %.2f ms CPU; the skinned button "
      "repainted without fading %.2f ms CPU\n",
      2 * steps, OnStepTimer(2 * steps, nullptr), OnStepTimer(2 * steps, button));

  const SkinPainter::Counts before = drawing->Painter().Counted();
  constexpr int kRepaints = 100;
  PaintCounter counter;
  button->installEventFilter(&counter);
  for (int i = 0; i < kRepaints; ++i) Form1->ClientArea()->repaint();
  button->removeEventFilter(&counter);
  const SkinPainter::Counts after = drawing->Painter().Counted();
  std::printf(
      "%d repaints of the window (the button painted %d times): %llu faces made, "
      "%llu cache hits; %llu sections derived at start\n",
      kRepaints, counter.paints,
      static_cast<unsigned long long>(after.facesMade - before.facesMade),
      static_cast<unsigned long long>(after.cacheHits - before.cacheHits),
      static_cast<unsigned long long>(after.sectionsDerived));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool paint = !arguments.empty() && arguments[0] == "paint";
  const bool startOnly = !arguments.empty() && arguments[0] == "start";
  bool skin = true;
  std::optional<double> launched;
  bool usage = !startOnly && !paint;
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "noskin") {
      skin = false;
    } else if (startOnly) {
      launched = std::strtod(arguments[i].c_str(), nullptr);
    } else {
      usage = true;
    }
  }
  if (usage) {
    std::fprintf(stderr, "usage: skinbench start [noskin] [LAUNCHED] | skinbench paint [noskin]\n");
    return 2;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The layout is compiled and registered off the clock; the time it took is taken out.
  const Clock::time_point compiling = Clock::now();
  const std::vector<uint8_t> layout = Layout(skin);
  resources::Register("TFORM1", layout);
  const Clock::duration compiled = Clock::now() - compiling;

  int runtimeArgc = 1;
  StartRuntime(runtimeArgc, argv);
  Application->Initialize();
  Application->CreateForm(Form1);
  // The first frame is painted once the client area's first paint event has been handled.
  double firstFrameMs = -1;
  double sinceLaunchMs = -1;
  int result = 0;
  struct FirstPaint : QObject {
    std::function<void()> seen;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint && seen) {
        QTimer::singleShot(0, seen);
        seen = nullptr;
      }
      return false;
    }
  } firstPaint;
  firstPaint.seen = [&] {
    const Clock::duration taken = Clock::now() - start - compiled;
    firstFrameMs = std::chrono::duration<double, std::milli>(taken).count();
    if (launched) {
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      sinceLaunchMs = (now.tv_sec + now.tv_nsec / 1e9 - *launched) * 1e3 -
                      std::chrono::duration<double, std::milli>(compiled).count();
    }
    if (paint) result = skin ? Paint() : PaintStandard();
    Application->Terminate();
  };
  Form1->ClientArea()->installEventFilter(&firstPaint);
  Application->Run();
  if (startOnly) {
    std::printf("first frame %.2f ms after main", firstFrameMs);
    if (launched) std::printf(", %.2f ms after launch", sinceLaunchMs);
    std::printf("\n");
  }
  std::fflush(stdout);
  Halt(result);
}
