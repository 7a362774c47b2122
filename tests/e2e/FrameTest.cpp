// The main window's own frame under a real X server, with no window manager, with openbox,
// and with openbox and a compositing manager: no frame of the window manager's, the client
// size kept inside the skin's frame, the title bar moving the window, the minimize button, the
// close button ending the program, and the save dialog framed by the skin.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QFile>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "tests/e2e/Desktop.h"
#include "tests/e2e/RealProgram.h"

namespace {

const QString kMainWindow = "^Varnoq";

// The window's place and size on the root as xwininfo reports them.
QRect Geometry(const Desktop& desktop, const QString& window) {
  const QString info = desktop.Tool("xwininfo", {"-id", window});
  auto number = [&info](const char* label) {
    const QRegularExpression pattern(QString(label) + R"(:\s+(-?\d+))");
    return pattern.match(info).captured(1).toInt();
  };
  return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
          number("Height")};
}

// A press, a move and a release of the left button, from one root position to another. The
// window manager takes the pointer on the press; the moves wait until it can have.
void Drag(const Desktop& desktop, QPoint from, QPoint to) {
  auto moveTo = [&desktop](QPoint at) {
    desktop.Tool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
  };
  moveTo(from);
  QThread::msleep(150);
  desktop.Tool("xdotool", {"mousedown", "1"});
  QThread::msleep(400);
  for (int step = 1; step <= 6; ++step) {
    moveTo(from + (to - from) * step / 6);
    QThread::msleep(60);
  }
  QThread::msleep(200);
  desktop.Tool("xdotool", {"mouseup", "1"});
}

// The colour of one pixel of a window, as the X server holds it (24-bit, red in bits 16-23).
uint32_t PixelOf(const Desktop& desktop, const QString& window, QPoint at) {
  xcb_connection_t* connection = desktop.Connection();
  xcb_get_image_reply_t* reply = xcb_get_image_reply(
      connection,
      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window.toUInt(),
                    static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()), 1, 1, ~0u),
      nullptr);
  if (reply == nullptr) return 0;
  uint32_t pixel = 0;
  if (xcb_get_image_data_length(reply) >= 4) {
    std::memcpy(&pixel, xcb_get_image_data(reply), sizeof pixel);
  }
  std::free(reply);
  return pixel & 0xFFFFFF;
}

void ClickAt(const Desktop& desktop, QPoint at) {
  desktop.Tool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
  QThread::msleep(150);
  desktop.Tool("xdotool", {"click", "1"});
}

struct FrameSetup {
  const char* name;
  Desktop::Setup setup;
  bool windowManager;
};

void PrintTo(const FrameSetup& setup, std::ostream* out) { *out << setup.name; }

class FrameTest : public ::testing::TestWithParam<FrameSetup> {};

TEST_P(FrameTest, TheSkinFramesTheWindowWhichMovesMinimizesAndClosesByItsTitleBar) {
  const FrameSetup& setup = GetParam();
  Desktop desktop(setup.setup);
  if (!desktop.Ok()) GTEST_SKIP() << desktop.Reason().toStdString();
  RealProgram program(desktop, VARNOQ_PROJECT1, {});
  const QString window = program.WaitForWindow(kMainWindow);
  ASSERT_FALSE(window.isEmpty());

  // No frame of the window manager's: the skin's frame lies inside the window, around the
  // client area of 426 x 104 (FORM's 4-pixel borders, the skin's 30-pixel title bar).
  const QString extents = Property(desktop, window, "_NET_FRAME_EXTENTS");
  EXPECT_TRUE(!extents.contains("=") || extents.endsWith("= 0, 0, 0, 0")) << extents.toStdString();
  QRect before;
  ASSERT_TRUE(Desktop::WaitFor([&] {
    before = Geometry(desktop, window);
    return before.size() == QSize(434, 138);
  })) << before.width()
      << "x" << before.height();
  // Centred on the 1280 x 1024 screen as a whole.
  EXPECT_EQ(before.topLeft(), QPoint((1280 - 434) / 2, (1024 - 138) / 2));

  // Dragging the title bar moves the window.
  const QPoint grip = before.topLeft() + QPoint(200, 15);
  Drag(desktop, grip, grip + QPoint(60, 40));
  QRect after;
  EXPECT_TRUE(Desktop::WaitFor([&] {
    after = Geometry(desktop, window);
    return after.topLeft() == before.topLeft() + QPoint(60, 40);
  })) << after.x()
      << "," << after.y();

  // The minimize button (left of the close button) iconifies under a window manager; without
  // one it is disabled and the window stays.
  const QRect moved = Geometry(desktop, window);
  const QPoint minimize = moved.topLeft() + QPoint(434 - 4 - 44 + 1 - 13, 9);
  ClickAt(desktop, minimize);
  if (setup.windowManager) {
    EXPECT_TRUE(
        Desktop::WaitFor([&] { return Property(desktop, window, "WM_STATE").contains("Iconic"); }));
    desktop.Tool("xdotool", {"windowactivate", "--sync", window});
    EXPECT_TRUE(
        Desktop::WaitFor([&] { return Property(desktop, window, "WM_STATE").contains("Normal"); }));
  } else {
    QThread::msleep(300);
    EXPECT_TRUE(desktop.Tool("xwininfo", {"-id", window}).contains("IsViewable"));
  }

  // The close button ends the program as the leave button does.
  const QRect shown = Geometry(desktop, window);
  ClickAt(desktop, shown.topLeft() + QPoint(434 - 4 - 22, 9));
  EXPECT_EQ(program.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, FrameTest,
    ::testing::Values(FrameSetup{"NoWindowManager", Desktop::Setup::kNoWindowManager, false},
                      FrameSetup{"Openbox", Desktop::Setup::kOpenbox, true},
                      FrameSetup{"Composited", Desktop::Setup::kComposited, true}),
    [](const ::testing::TestParamInfo<FrameSetup>& info) { return std::string(info.param.name); });

TEST(DialogFrameTest, TheSaveDialogAndTheBoxWearTheSkinsFrame) {
  Desktop desktop(Desktop::Setup::kOpenbox);
  if (!desktop.Ok()) GTEST_SKIP() << desktop.Reason().toStdString();
  QTemporaryDir folder;
  QFile input(folder.filePath("in.txt"));
  ASSERT_TRUE(input.open(QIODevice::WriteOnly));
  input.write("b\na\nb\n");
  input.close();
  RealProgram program(desktop, VARNOQ_PROJECT1, {});
  const QString window = program.WaitForWindow(kMainWindow);
  ASSERT_FALSE(window.isEmpty());
  desktop.Tool("xdotool", {"windowactivate", "--sync", window});
  desktop.Tool("xdotool", {"type", "--delay", "10", input.fileName()});
  Keys(desktop, window, {"Tab", "Tab", "Return"});

  const QString dialog = program.WaitForWindow("^Save As$");
  ASSERT_FALSE(dialog.isEmpty());
  // Frameless: no decorations asked of the window manager, none given.
  EXPECT_TRUE(Property(desktop, dialog, "_MOTIF_WM_HINTS").contains(", 0x0,") ||
              Property(desktop, dialog, "_MOTIF_WM_HINTS").contains("0x2, 0x0, 0x0"))
      << Property(desktop, dialog, "_MOTIF_WM_HINTS").toStdString();
  const QString extents = Property(desktop, dialog, "_NET_FRAME_EXTENTS");
  EXPECT_TRUE(!extents.contains("=") || extents.endsWith("= 0, 0, 0, 0")) << extents.toStdString();
  desktop.Tool("xdotool", {"type", "--delay", "10", folder.filePath("out.txt")});
  Keys(desktop, dialog, {"Return"});

  const QString box = program.WaitForWindow(QString::fromUtf8("^提示$"));
  ASSERT_FALSE(box.isEmpty());
  const QString boxExtents = Property(desktop, box, "_NET_FRAME_EXTENTS");
  EXPECT_TRUE(!boxExtents.contains("=") || boxExtents.endsWith("= 0, 0, 0, 0"))
      << boxExtents.toStdString();
  Keys(desktop, box, {"Return"});
  EXPECT_TRUE(QFile::exists(folder.filePath("out.txt")));
  EXPECT_EQ(program.CloseAndWaitForExit(window), 0);
}

// The path box's edit menu: drawn in the skin where no compositing manager runs, in the
// standard look where one does; and the title buttons' glow only with one.
TEST_P(FrameTest, TheEditMenuIsSkinnedOnlyWithoutACompositorAndTitleButtonsGlowOnlyWithOne) {
  const FrameSetup& setup = GetParam();
  Desktop desktop(setup.setup);
  if (!desktop.Ok()) GTEST_SKIP() << desktop.Reason().toStdString();
  const bool composited = setup.setup == Desktop::Setup::kComposited;
  RealProgram program(desktop, VARNOQ_PROJECT1, {});
  const QString window = program.WaitForWindow(kMainWindow);
  ASSERT_FALSE(window.isEmpty());
  QRect frame;
  ASSERT_TRUE(Desktop::WaitFor([&] {
    frame = Geometry(desktop, window);
    return frame.size() == QSize(434, 138);
  }));

  // The close button hot: a glow window of its own only under a compositing manager.
  const QStringList before = program.MappedWindows();
  desktop.Tool("xdotool", {"mousemove", QString::number(frame.left() + 434 - 4 - 22),
                           QString::number(frame.top() + 9)});
  const bool glowed =
      Desktop::WaitFor([&] { return program.MappedWindows().size() > before.size(); }, 1500);
  EXPECT_EQ(glowed, composited);

  // The edit menu of the path box (client 88, 11, 281 x 21).
  desktop.Tool("xdotool", {"mousemove", QString::number(frame.left() + 4 + 88 + 100),
                           QString::number(frame.top() + 30 + 20)});
  QThread::msleep(300);
  const QStringList shown = program.MappedWindows();
  desktop.Tool("xdotool", {"click", "3"});
  QString menu;
  ASSERT_TRUE(Desktop::WaitFor([&] {
    for (const QString& id : program.MappedWindows()) {
      if (!shown.contains(id) && Geometry(desktop, id).height() > 60) menu = id;
    }
    return !menu.isEmpty();
  }));
  QThread::msleep(300);
  // Its icon column: the skin's ICOLINE is a light blue; the standard menu a neutral grey.
  const uint32_t pixel = PixelOf(desktop, menu, QPoint(6, Geometry(desktop, menu).height() / 2));
  const int red = static_cast<int>(pixel >> 16 & 0xFF);
  const int blue = static_cast<int>(pixel & 0xFF);
  if (composited) {
    EXPECT_LE(std::abs(blue - red), 6) << std::hex << pixel;
  } else {
    EXPECT_GE(blue - red, 12) << std::hex << pixel;
  }
  Keys(desktop, menu, {"Escape"});
  EXPECT_EQ(program.CloseAndWaitForExit(window), 0);
}

}  // namespace
