// What the Qt binding asks of a real X server, and what it does with the answers: run by
// tests/desktop/x_server.sh in a private Xvfb (1280 by 1024) where no window manager runs, through
// Qt's own X connection. Whether a window manager runs, the screen's available area that a window
// is kept on, and where the keyboard goes when Qt's idea of the active window lags behind the
// server's.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/qt/placement.h"
#include "platform/qt/x_display.h"
#include "session.h"

namespace {

xcb_connection_t* x() { return plat::qt::xConnection(); }

xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(x())).data->root; }

xcb_atom_t atom(std::string_view name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(x(), xcb_intern_atom(x(), 0, name.size(), name.data()), nullptr);
  xcb_atom_t a = XCB_ATOM_NONE;
  if (reply) a = reply->atom;
  std::free(reply);
  return a;
}

// A window of the test's own, never mapped, as a window manager makes for its check.
struct XWindow {
  xcb_window_t id = xcb_generate_id(x());
  XWindow() {
    xcb_create_window(x(), 0, id, root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
  }
  XWindow(const XWindow&) = delete;
  XWindow& operator=(const XWindow&) = delete;
  ~XWindow() { xcb_destroy_window(x(), id); }
};

// Waits, with the events handled, until `done` holds or five seconds have gone.
bool within5s(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(5000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

class XServer : public testing::Test {
 protected:
  void SetUp() override {
    if (!x()) GTEST_FAIL() << "no X connection: run under tests/desktop/x_server.sh";
  }
};

// A window manager names a window of its own on the root window (_NET_SUPPORTING_WM_CHECK) and
// that window names itself; a name left behind by one that has gone, or set by anything else, is
// no window manager.
TEST_F(XServer, AWindowManagerRunsWhereTheWindowItNamesNamesItself) {
  enum class Names { Itself, Nothing, Another, Gone };
  struct Case {
    const char* what;
    bool rootNames;  // the root window names the check window
    Names names;     // what the check window names
    bool runs;
  };
  const Case cases[] = {
      {"the root names no window", false, Names::Itself, false},
      {"the window named names itself", true, Names::Itself, true},
      {"the window named names no window", true, Names::Nothing, false},
      {"the window named names another window", true, Names::Another, false},
      {"the window named is gone", true, Names::Gone, false},
  };
  const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
  ASSERT_NE(check, XCB_ATOM_NONE);
  const auto name = [&](xcb_window_t on, xcb_window_t named) {
    xcb_change_property(x(), XCB_PROP_MODE_REPLACE, on, check, XCB_ATOM_WINDOW, 32, 1, &named);
  };
  ASSERT_FALSE(plat::qt::windowManagerRuns()) << "this test wants a display of its own";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      XWindow other;
      std::optional<XWindow> wm;
      wm.emplace();
      if (c.rootNames) name(root(), wm->id);
      if (c.names != Names::Nothing) name(wm->id, c.names == Names::Another ? other.id : wm->id);
      if (c.names == Names::Gone) wm.reset();
      EXPECT_EQ(plat::qt::windowManagerRuns(), c.runs);
    }
    xcb_delete_property(x(), root(), check);
  }
  EXPECT_FALSE(plat::qt::windowManagerRuns());
}

// A panel keeps part of the screen (the root's _NET_WORKAREA): a window that would reach under
// it moves on to the rest, though the screen itself has room for it where it was.
TEST_F(XServer, AWindowIsKeptOnTheAvailableAreaNotTheWholeScreen) {
  struct Case {
    const char* what;
    QRect area;
    QRect client;
    QPoint want;
  };
  const Case cases[] = {
      {"a panel along the top", {0, 100, 1280, 924}, {300, 40, 200, 100}, {300, 100}},
      {"a panel along the bottom", {0, 0, 1280, 974}, {300, 900, 200, 100}, {300, 874}},
      {"a panel along the right", {0, 0, 1180, 1024}, {1050, 300, 200, 100}, {980, 300}},
  };
  const xcb_atom_t workArea = atom("_NET_WORKAREA");
  ASSERT_NE(workArea, XCB_ATOM_NONE);
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_EQ(screen->geometry(), QRect(0, 0, 1280, 1024));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint32_t area[] = {std::uint32_t(c.area.x()), std::uint32_t(c.area.y()),
                                  std::uint32_t(c.area.width()), std::uint32_t(c.area.height())};
    xcb_change_property(x(), XCB_PROP_MODE_REPLACE, root(), workArea, XCB_ATOM_CARDINAL, 32, 4,
                        area);
    xcb_flush(x());
    ASSERT_TRUE(within5s([&] { return screen->availableGeometry() == c.area; }))
        << "Qt did not take up the work area";
    QWidget win;
    win.setGeometry(c.client);
    plat::qt::keepOnScreen(win, {});
    EXPECT_EQ(win.geometry(), QRect(c.want, c.client.size()));
  }
  xcb_delete_property(x(), root(), workArea);
  xcb_flush(x());
}

// The user clicked in the entry window while it waited for the keypad, and Qt has heard that the
// entry window is active; then a click in the keypad gives the keypad the X server's focus, which
// Qt hears of only after the click's 輸入 has hidden the keypad. The keyboard goes back to the
// entry window all the same, and not to the root window.
TEST_F(XServer, TheKeyboardFollowsTheServerWhereQtLagsBehind) {
  Session run;
  const auto focusOn = [&](int n) {
    return [&run, n] {
      const QWidget* win = run.host.widget(n);
      return win && plat::qt::inputFocus() == win->internalWinId();
    };
  };
  run.click(58, "Command1");  // 重新開始
  run.click(1, "Command1");   // 修改 STR
  ASSERT_TRUE(within5s(focusOn(2)));
  run.click(2, "Command4");  // 4
  windowOf(run, 1).activateWindow();
  ASSERT_TRUE(within5s([&] { return run.program->active() == 1 && focusOn(1)(); }));
  ASSERT_TRUE(windowOf(run, 1).isActiveWindow());

  // The keypad's click, which asks the server for the focus as Qt does at a click (with the time
  // of the last event Qt has seen, as the server wants for a later request to win), and 輸入
  // before any event is handled: Qt has not heard yet.
  windowOf(run, 2).activateWindow();
  ASSERT_TRUE(focusOn(2)());
  ASSERT_TRUE(windowOf(run, 1).isActiveWindow());
  run.program->click(2, "Command12");  // 輸入
  EXPECT_EQ(run.program->form(1).text("Label8"), "4");
  EXPECT_TRUE(within5s(focusOn(1))) << "the keyboard is on " << plat::qt::inputFocus().value_or(0);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
