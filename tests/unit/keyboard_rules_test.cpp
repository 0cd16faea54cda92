// Where the keyboard goes and what brings a waiting window back, without Qt or an X server: each
// table is the host's choice worked out by hand, with the windows as the program numbers them
// (58 the home window, 1 the entry window, 2 the keypad, 3 the sheet).
#include "platform/qt/keyboard_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::qt::Press;
using plat::qt::Reported;

constexpr Reported on(int n) { return {n, true, false}; }
constexpr Reported minimised(int n) { return {n, true, true}; }
constexpr Reported gone(int n) { return {n, false, false}; }

struct Hiding {
  const char* what;
  int hidden;
  bool hadKeyboard;
  int front;                     // what the cause brings to the front so far
  std::vector<Reported> recent;  // the latest last
  int want;
};

TEST(KeyboardRules, OnlyTheWindowWithTheKeyboardHandsItOnWhenItGoes) {
  const Hiding cases[] = {
      {"the keypad goes: the entry window", 2, true, 0, {on(58), on(1), on(2)}, 1},
      {"a window without the keyboard goes: nothing moves", 2, false, 0, {on(58), on(1), on(2)}, 0},
      {"without the keyboard, the cause's own front stays", 2, false, 3, {on(1), on(2)}, 3},
      {"the cause brings the sheet to the front: it stays", 2, true, 3, {on(58), on(1), on(2)}, 3},
      {"the cause had brought the window that goes to the front", 2, true, 2, {on(1), on(2)}, 1},
      {"the same, without the keyboard: none", 2, false, 2, {on(1), on(2)}, 0},
      {"the window the user came from is minimised: the one before",
       2,
       true,
       0,
       {on(58), minimised(1), on(2)},
       58},
      {"the window the user came from is hidden by now", 2, true, 0, {on(58), gone(1), on(2)}, 58},
      {"the window that goes was reported again later",
       2,
       true,
       0,
       {on(58), on(2), on(1), on(2)},
       1},
      {"only minimised windows are left: none",
       2,
       true,
       0,
       {minimised(58), minimised(1), on(2)},
       0},
      {"nothing was reported before: none", 2, true, 0, {on(2)}, 0},
      {"nothing was reported at all: none", 2, true, 0, {}, 0},
  };
  for (const Hiding& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(plat::qt::frontAfterHiding(c.hidden, c.hadKeyboard, c.front, c.recent), c.want);
  }
}

TEST(KeyboardRules, AWindowWithNothingToAnswerWaitsOnTheWindowInFrontNeverOnItself) {
  struct Case {
    const char* what;
    int n;
    bool answers;
    int front;
    int before;
    int want;
  };
  const Case cases[] = {
      {"修改 disables the entry window's buttons: it waits on the keypad", 1, false, 2, 0, 2},
      {"a window that still answers does not wait", 1, true, 2, 0, 0},
      {"a window that still answers keeps what it waited on", 1, true, 3, 2, 2},
      {"a window in front with nothing to answer does not wait on itself", 2, false, 2, 0, 0},
      {"nor does it give up what it waited on", 2, false, 2, 1, 1},
      {"nothing brought to the front: it waits on none", 1, false, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(plat::qt::waitsOn(c.n, c.answers, c.front, c.before), c.want);
  }
}

TEST(KeyboardRules, NeitherTheWheelNorAModifierAloneBringsAWindowBack) {
  using K = Press::Kind;
  struct Case {
    Press press;
    bool back;
  };
  const Case cases[] = {
      {{K::Button, 1}, true},
      {{K::Button, 2}, true},
      {{K::Button, 3}, true},
      {{K::Button, 4}, false},
      {{K::Button, 5}, false},
      {{K::Button, 6}, false},
      {{K::Button, 7}, false},
      {{K::Button, 8}, true},
      {{K::Button, 9}, true},
      // Return, Space, and Shift and Alt alone, by their codes on a PC keyboard.
      {{K::Key, 36, false}, true},
      {{K::Key, 65, false}, true},
      {{K::Key, 50, true}, false},
      {{K::Key, 64, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.press.kind == K::Button ? "button " : "key ") + std::to_string(c.press.code));
    EXPECT_EQ(plat::qt::bringsBack(c.press), c.back);
  }
}

}  // namespace
