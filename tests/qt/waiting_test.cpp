// Windows the program waits on, offscreen: a message box or a keypad that the user minimised
// comes back when the user turns to a window that waits for it, and a window that goes hands the
// keyboard back to the window the user came from.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <string>

#include "session.h"

namespace {

// A key pressed in `win`, which the user has turned to, as the X server reports it (a core
// KeyPress of Return). The offscreen platform has no X server: the report goes straight to the
// program's native event filters, as the real X connection delivers it before Qt, which drops a
// key in a window that a modal message box blocks.
void keyFromX(QWidget* win) {
  win->activateWindow();
  QApplication::processEvents();
  xcb_key_press_event_t press{};
  press.response_type = XCB_KEY_PRESS;
  press.detail = 36;  // Return on a PC keyboard
  press.event = static_cast<xcb_window_t>(win->winId());
  qintptr result = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &press, &result);
}

struct Case {
  const char* what;
  bool message;   // the refusal's message box is minimised (else the keypad)
  int pressedIn;  // the window the key goes to
  bool back;      // what waits comes back
};

// Offscreen a window minimises only as far as its recorded state: that state is what these
// check. The window manager minimises a message box with the window it belongs to (openbox does).
const Case kCases[] = {
    {"the message, a key in the entry window", true, 1, true},
    {"the message, a key in the home window", true, 58, true},
    {"the keypad, a key in the entry window, which waits for it", false, 1, true},
    {"the keypad, a key in the home window, which does not", false, 58, false},
};

TEST(Waiting, AMinimisedWindowThatIsWaitedOnComesBackAtAKeyInAWindowThatWaits) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Session run;
    run.host.setMessageBoxHook({});
    run.click(58, "Command1");  // 重新開始
    run.click(1, "Command1");   // 修改 STR: the keypad, the entry window's buttons disabled
    QWidget* keypad = run.host.widget(2);
    ASSERT_NE(keypad, nullptr);
    if (!c.message) {
      keypad->setWindowState(Qt::WindowMinimized);
      QApplication::processEvents();
      keyFromX(run.host.widget(c.pressedIn));
      QApplication::processEvents();
      EXPECT_EQ(!keypad->isMinimized(), c.back);
      if (c.back) {
        EXPECT_EQ(QApplication::activeWindow(), keypad);
      }
      continue;
    }
    // The message box waits in its own loop: the script runs there, once the box is up.
    bool minimised = false, boxBack = false, keypadBack = false, boxActive = false;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box || !box->isVisible()) return;
      script.stop();
      box->setWindowState(Qt::WindowMinimized);
      keypad->setWindowState(Qt::WindowMinimized);
      QApplication::processEvents();
      minimised = box->isMinimized();
      keyFromX(run.host.widget(c.pressedIn));
      QApplication::processEvents();
      boxBack = !box->isMinimized();
      keypadBack = !keypad->isMinimized();
      boxActive = QApplication::activeWindow() == box;
      box->close();
    });
    script.start(10);
    run.click(2, "Command12");  // 輸入 with 0: refused
    EXPECT_TRUE(minimised);
    EXPECT_EQ(boxBack, c.back);
    EXPECT_EQ(keypadBack, c.back) << "the window the message came from";
    EXPECT_EQ(boxActive, c.back);
    EXPECT_FALSE(script.isActive()) << "no message box came";
  }
}

// 輸入 hides the keypad, the window the user works in: the entry window, which the user came
// from, takes the keyboard, and Enter presses the 修改 that the focus is back on. No window
// manager gives it (offscreen has none).
TEST(Waiting, TheWindowTheUserCameFromTakesTheKeyboardWhenTheKeypadGoes) {
  Session run;
  run.click(58, "Command1");  // 重新開始
  run.click(1, "Command1");   // 修改 STR
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), run.host.widget(2));
  run.click(2, "Command4");   // 4
  run.click(2, "Command12");  // 輸入
  QApplication::processEvents();
  EXPECT_EQ(run.program->form(1).text("Label8"), "4");
  EXPECT_EQ(QApplication::activeWindow(), run.host.widget(1));
  EXPECT_EQ(run.program->active(), 1);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(windowOf(run, 2).isVisible());
}

// Offscreen, as on an X server with no window manager, nobody but the program gives the keyboard:
// Enter on the refusal's message box closes it, and the keypad it came from has the keyboard
// again.
TEST(Waiting, TheWindowAMessageCameFromHasTheKeyboardOnceItCloses) {
  Session run;
  run.host.setMessageBoxHook({});
  run.click(58, "Command1");  // 重新開始
  run.click(1, "Command1");   // 修改 STR
  QApplication::processEvents();
  bool answered = false;
  QTimer script;
  QObject::connect(&script, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible()) return;
    script.stop();
    answered = true;
    QTest::keyClick(box, Qt::Key_Return);
  });
  script.start(10);
  run.click(2, "Command12");  // 輸入 with 0: refused
  QApplication::processEvents();
  ASSERT_TRUE(answered) << "no message box came";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), run.host.widget(2));
  EXPECT_EQ(run.program->active(), 2);
}

// 重新開始 shows the entry window, which is on the screen already: it takes the keyboard from the
// home window the user clicked, whose activation (asked for by the click, reported later, as Qt
// does where no window manager runs) comes before the program's own.
TEST(Waiting, AWindowShownAgainTakesTheKeyboard) {
  Session run;
  run.click(58, "Command1");  // 重新開始
  run.click(1, "Command1");   // 修改 STR
  QApplication::processEvents();
  run.click(2, "Command5");   // 5
  run.click(2, "Command12");  // 輸入
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), run.host.widget(1));
  windowOf(run, 58).activateWindow();  // the click's own activation, not reported yet
  run.click(58, "Command1");           // 重新開始
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), run.host.widget(1));
  EXPECT_EQ(run.program->active(), 1);
}

}  // namespace
