// The windows' frames, offscreen: they offer only what works, a minimised window comes back when
// the program shows it, and every window shows whole on a small screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/program_face.h"
#include "session.h"

namespace {

// The windows for which a close from the frame does something: the entry window (hidden until
// the next restart), the keypad (the edit ends), the attack/defence window and the panel (hidden
// until the next class or level-up) and the home window (the end of the run). Every other window
// holds the way on, and its frame offers no close box.
const std::set<int> kClosable = {1, 2, 56, 57, 58};

TEST(Frames, OfferOnlyWhatWorks) {
  Session run;
  run.eachWindow([&](int n, const plat::WindowLayout&, QWidget& window) {
    QWidget* win = &window;
    const Qt::WindowFlags flags = win->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << "every window has a fixed size";
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), kClosable.contains(n));
    if (kClosable.contains(n)) return;
    // Alt+F4 still reaches such a window: it stays.
    EXPECT_FALSE(win->close());
    QApplication::processEvents();
    EXPECT_TRUE(win->isVisible());
    EXPECT_TRUE(run.program->form(n).shown());
  });
}

// The real message box: a title and a close box that answers it, nothing to minimise or maximise.
TEST(Frames, AMessageBoxIsAnsweredNotMinimised) {
  Session run;
  run.host.setMessageBoxHook({});
  Qt::WindowFlags flags;
  QString text;
  QString family;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    flags = box->windowFlags();
    text = box->text();
    family = box->font().family();
    box->close();
  });
  poll.start(10);
  run.click(58, "Command1");  // 重新開始
  run.click(1, "Command8");   // 修改 LV
  run.click(2, "Command12");  // 輸入 0: refused
  poll.stop();
  EXPECT_EQ(text, QStringLiteral("請輸入1~50的數字"));
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(windowOf(run, 2).isVisible());  // the keypad waits for another number
  // Its Han reads at a glance like the captions': from the bitmap strike at ratio 1.
  if (qApp->devicePixelRatio() == 1) {
    ASSERT_FALSE(plat::qt::strikeFamily().isEmpty()) << "tools/setup installs fonts-wqy-zenhei";
    EXPECT_EQ(family, plat::qt::strikeFamily());
  }
}

// Every window the user minimises comes back, restored, when the program shows it; the home
// window, which the program never shows again, comes back by the window manager. Minimising
// changes no value.
TEST(Frames, AMinimisedWindowComesBackWhenTheProgramShowsIt) {
  Session run;
  auto minimise = [&](int n) {
    windowOf(run, n).showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(windowOf(run, n).isMinimized());
  };
  auto back = [&](int n) {
    QApplication::processEvents();
    const QWidget& win = windowOf(run, n);
    return win.isVisible() && !win.isMinimized();
  };
  auto sheet = [&] {
    std::vector<std::string> values;
    const plat::Window& w = run.program->form(3);
    for (int i = 0; i < w.controlCount(); ++i) values.push_back(w.text(i));
    return values;
  };

  // The entry window, shown again by 重新開始 while it is shown.
  run.click(58, "Command1");
  minimise(1);
  run.click(58, "Command1");
  EXPECT_TRUE(back(1));

  // The keypad, hidden by a restart while minimised, shown again by 修改.
  run.click(1, "Command1");  // 修改 STR
  minimise(2);
  run.click(58, "Command1");
  run.click(1, "Command1");
  EXPECT_TRUE(back(2));
  run.click(2, "Command12");  // 輸入 0: refused, the keypad stays
  windowOf(run, 2).close();

  // The sheet and the class-group menu, shown again after a restart.
  run.click(1, "Command9");   // 下一步
  run.click(3, "Command19");  // 職業
  minimise(3);
  minimise(4);
  run.click(58, "Command1");
  run.click(1, "Command9");
  EXPECT_TRUE(back(3));
  run.click(3, "Command19");
  EXPECT_TRUE(back(4));

  // A class menu, the growth window and the attack/defence window, and the panel.
  run.click(4, "Command1");  // 男性職業
  minimise(5);
  run.click(58, "Command1");
  run.click(1, "Command9");
  run.click(3, "Command19");
  run.click(4, "Command1");
  EXPECT_TRUE(back(5));
  run.click(5, "Command1");  // 士兵
  run.click(9, "Command1");  // LV UP
  minimise(57);
  run.click(9, "Command1");
  EXPECT_TRUE(back(57));
  minimise(9);
  minimise(56);
  run.click(9, "Command2");  // 轉職, from the minimised window's own button
  run.click(5, "Command1");  // 士兵
  EXPECT_TRUE(back(9));
  EXPECT_TRUE(back(56));

  // Nothing of the character changes while its windows are minimised.
  const std::vector<std::string> before = sheet();
  minimise(3);
  minimise(9);
  minimise(57);
  EXPECT_EQ(sheet(), before);
  EXPECT_EQ(run.program->form(3).text("Label16"), "3");

  // The home window: the window manager brings it back, and 結束 ends the run.
  minimise(58);
  windowOf(run, 58).showNormal();
  EXPECT_TRUE(back(58));
  run.click(58, "Command2");
  EXPECT_TRUE(run.program->ended());
}

// One handler shows two windows, the first of them shown already and minimised by the user: the
// second comes to the front, and the first comes back too.
namespace two {

void openBoth(plat::Program& p, plat::Window&) {
  p.show(2);
  p.show(3);
}

const plat::WindowLayout* catalog(int n) {
  using K = plat::ControlKind;
  static const plat::WindowLayout home{
      1,
      "home",
      {1500, 1500, 3000, 600},
      {{K::Button, "Command1", "open", {120, 120, 900, 315}, openBoth}}};
  static const plat::WindowLayout second{2, "second", {1500, 3000, 1500, 600}, {}};
  static const plat::WindowLayout third{3, "third", {3000, 3000, 1500, 600}, {}};
  return n == 1 ? &home : n == 2 ? &second : n == 3 ? &third : nullptr;
}

}  // namespace two

TEST(Frames, AWindowShownAgainBehindAnotherComesBackToo) {
  Session run(std::make_unique<plat::Program>(two::catalog, 1));
  run.click(1, "Command1");
  QApplication::processEvents();
  windowOf(run, 2).showMinimized();
  QApplication::processEvents();
  run.click(1, "Command1");
  QApplication::processEvents();
  EXPECT_FALSE(windowOf(run, 2).isMinimized());
  EXPECT_EQ(run.program->active(), 3);
}

// The screens the Qt tests run on (tests/CMakeLists.txt), by their available area and device
// pixel ratio, and where some windows stand on each, worked out by hand in device pixels: Qt puts
// a logical coordinate v on device pixel v * ratio, rounded; offscreen, a window's frame is 2
// device pixels a side. An area's logical edge may stand for either of two device pixels: a frame
// keeps to the nearer.
struct Placed {
  int window;
  QPoint client;  // the client area's top left
};
struct Screen {
  QSize area;
  qreal ratio;
  std::vector<Placed> placed;
};
const Screen kScreens[] = {
    // The offscreen default, 800 by 800: every window stands where it was designed.
    {{800, 800}, 1, {{1, {140, 139}}, {3, {136, 137}}, {56, {542, 139}}}},
    // 800 by 800 at 2, 400 by 400: the area ends at device pixel 799. The entry window, 311 tall
    // (622 device pixels), moves up to 87 (174: its frame ends at 798; at 88, 800); the sheet, 272
    // tall (544) from 137, to 126 (252, 798); the attack/defence window, 112 wide (224) from 542,
    // left to 286 (572, 798).
    {{400, 400}, 2, {{1, {140, 87}}, {3, {136, 126}}, {56, {286, 139}}}},
    // 800 by 600 at 1.5, 533 by 400: the area ends at device pixels 799 and 600. The entry
    // window, 467 device pixels tall, from 87 (130.5, so 131) ends its frame at 600. The sheet,
    // 408 tall, from 126 (189) ends its frame at 599, from 127 (190.5, so 191) it would end at
    // 601. 士兵's class menu, 256 wide (384) from 277, from 275 (412.5, so 413) ends its frame at
    // 799.
    {{533, 400}, 1.5, {{1, {140, 87}}, {3, {136, 126}}, {7, {275, 137}}}},
    // 800 by 600 at 2, 400 by 300: the area ends at device pixels 799 and 599. The entry window,
    // 311 tall, is taller than the area: its frame's top stands on the area's (client at 1, device
    // pixel 2). The sheet from 26 (52) ends its frame at 598.
    {{400, 300}, 2, {{1, {140, 1}}, {3, {136, 26}}, {56, {286, 139}}}},
};

// Where a designed place would put part of a window beyond the screen's available area (a small
// screen, a large scale: this test runs on the offscreen default screen, 800 by 800, at 1x and 2x,
// and on an 800 by 600 screen at 1.5x and 2x), the window moves just enough and keeps its size;
// where it fits, it stays at its designed place.
TEST(Frames, EveryWindowShowsWholeOnTheScreen) {
  Session run;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  const qreal ratio = screen->devicePixelRatio();
  const auto device = [&](int v) { return qRound(v * ratio); };
  constexpr int kFrame = 2;
  // A logical pixel is up to 2 device pixels, and an area's far edge may be kept one short.
  const int slack = ratio == 1 ? 0 : 2;
  const Screen* worked = nullptr;
  for (const Screen& s : kScreens)
    if (s.area == area.size() && s.ratio == ratio) worked = &s;
  if (!worked) {
    ADD_FAILURE() << "no places worked out for an area of " << area.width() << " by "
                  << area.height() << " at " << ratio;
  }
  run.eachWindow([&](int n, const plat::WindowLayout& layout, QWidget& window) {
    const QWidget* win = &window;
    const QRect designed = pixels(layout.client);
    const QRect client = win->geometry();
    EXPECT_EQ(client.size(), designed.size());
    // Each direction, in device pixels: the frame on the screen, and where the window moved, its
    // frame as near to the edge it moved from as a logical pixel allows.
    const auto check = [&](const char* direction, int designedStart, int start, int length,
                           int areaStart, int areaLength) {
      SCOPED_TRACE(direction);
      const int first = device(start) - kFrame;
      const int end = device(start) + device(length) + kFrame;
      const int areaFirst = device(areaStart), areaEnd = device(areaStart + areaLength);
      const bool fits = end - first <= areaEnd - areaFirst;
      EXPECT_GE(first, areaFirst);
      if (fits) {
        EXPECT_LE(end, areaEnd);
      }
      if (start < designedStart && fits) {
        EXPECT_LE(areaEnd - end, slack) << "moved further than it needed";
      }
      if (start > designedStart || !fits) {
        EXPECT_LE(first - areaFirst, slack) << "moved further than it needed";
      }
    };
    check("across", designed.left(), client.left(), client.width(), area.left(), area.width());
    check("down", designed.top(), client.top(), client.height(), area.top(), area.height());
    if (!worked) return;
    for (const Placed& p : worked->placed) {
      if (p.window == n) {
        EXPECT_EQ(std::pair(client.x(), client.y()), std::pair(p.client.x(), p.client.y()));
      }
    }
  });
}

}  // namespace
