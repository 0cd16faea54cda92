// The windows' frames, offscreen: they offer only what works, a minimised window comes back when
// the program shows it, and every window shows whole on a small screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <set>
#include <string>
#include <vector>

#include "session.h"

namespace {

// The windows for which a close from the frame does something: the entry window (hidden until
// the next restart), the keypad (the edit ends), the attack/defence window and the panel (hidden
// until the next class or level-up) and the home window (the end of the run). Every other window
// holds the way on, and its frame offers no close box.
const std::set<int> kClosable = {1, 2, 56, 57, 58};

TEST(Frames, OfferOnlyWhatWorks) {
  Session run;
  for (int n = 1; n < plat::Program::kMaxWindows; ++n) {
    if (!app::formLayout(n)) continue;
    SCOPED_TRACE("Form" + std::to_string(n));
    run.program->show(n);
    QApplication::processEvents();
    QWidget* win = run.host.widget(n);
    ASSERT_NE(win, nullptr);
    const Qt::WindowFlags flags = win->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << "every window has a fixed size";
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), kClosable.contains(n));
    if (kClosable.contains(n)) continue;
    // Alt+F4 still reaches such a window: it stays.
    EXPECT_FALSE(win->close());
    QApplication::processEvents();
    EXPECT_TRUE(win->isVisible());
    EXPECT_TRUE(run.program->form(n).shown());
  }
}

// The real message box: a title and a close box that answers it, nothing to minimise or maximise.
TEST(Frames, AMessageBoxIsAnsweredNotMinimised) {
  Session run;
  run.host.setMessageBoxHook({});
  Qt::WindowFlags flags;
  QString text;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    flags = box->windowFlags();
    text = box->text();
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
  EXPECT_TRUE(run.host.widget(2)->isVisible());  // the keypad waits for another number
}

// Every window the user minimises comes back, restored, when the program shows it; the home
// window, which the program never shows again, comes back by the window manager. Minimising
// changes no value.
TEST(Frames, AMinimisedWindowComesBackWhenTheProgramShowsIt) {
  Session run;
  auto minimise = [&](int n) {
    run.host.widget(n)->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(run.host.widget(n)->isMinimized());
  };
  auto back = [&](int n) {
    QApplication::processEvents();
    QWidget* win = run.host.widget(n);
    return win->isVisible() && !win->isMinimized();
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
  run.host.widget(2)->close();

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
  run.host.widget(58)->showNormal();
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
  run.host.widget(2)->showMinimized();
  QApplication::processEvents();
  run.click(1, "Command1");
  QApplication::processEvents();
  EXPECT_FALSE(run.host.widget(2)->isMinimized());
  EXPECT_EQ(run.program->active(), 3);
}

// Where a designed place would put part of a window beyond the screen's available area (a small
// screen, a large scale: this test runs at 1x and at 1.5x and 2x on an 800 by 600 screen), the
// window moves just enough and keeps its size; where it fits, it stays at its designed place.
TEST(Frames, EveryWindowShowsWholeOnTheScreen) {
  Session run;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (int n = 1; n < plat::Program::kMaxWindows; ++n) {
    const plat::WindowLayout* layout = app::formLayout(n);
    if (!layout) continue;
    SCOPED_TRACE("Form" + std::to_string(n));
    run.program->show(n);
    QApplication::processEvents();
    const QWidget* win = run.host.widget(n);
    const QRect designed = pixels(layout->client);
    const QRect frame = win->frameGeometry();
    EXPECT_EQ(win->size(), designed.size());
    // Each edge beyond the area comes back to it; a window larger than the area keeps its top
    // left corner, with the title bar, on it.
    QPoint want = designed.topLeft() - (win->geometry().topLeft() - frame.topLeft());
    want.rx() = std::max(area.left(), std::min(want.x(), area.right() + 1 - frame.width()));
    want.ry() = std::max(area.top(), std::min(want.y(), area.bottom() + 1 - frame.height()));
    EXPECT_EQ(frame.topLeft(), want);
    if (frame.width() <= area.width() && frame.height() <= area.height()) {
      EXPECT_TRUE(area.contains(frame));
    }
  }
}

}  // namespace
