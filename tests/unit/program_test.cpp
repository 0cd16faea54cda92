// The platform layer's promises to the program and to its users.
#include "platform/program.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/forms.h"

namespace {

using plat::ControlKind;

void Fault_Click(plat::Program&, plat::Window&) { throw std::runtime_error("a fault"); }

const plat::WindowLayout* faultyCatalog(int n) {
  static const plat::WindowLayout home{
      1,
      "home",
      {0, 0, 1000, 1000},
      {
          {ControlKind::Button, "Command1", "fault", {}, Fault_Click},
          {ControlKind::Button, "Command2", "fine", {}},
      }};
  return n == 1 ? &home : nullptr;
}

// An exception that is no abandoned handler goes to the caller; the program is not left busy.
TEST(Program, AHandlersFaultLeavesTheProgramReady) {
  plat::Program p(faultyCatalog, 1);
  p.start();
  EXPECT_THROW(p.click(1, "Command1"), std::runtime_error);
  EXPECT_EQ(p.click(1, "Command2"), "");
  EXPECT_EQ(p.activate(1), "");
}

// While a handler waits on its message box, the window system may deliver the user's doings;
// they are turned away until the handler has finished.
TEST(Program, TurnsUsersAwayWhileAHandlerRuns) {
  struct Intruder : plat::Observer {
    plat::Program* p = nullptr;
    std::string answer;
    void messageBox(std::string_view) override { answer = p->click(1, "Command9"); }
  } intruder;
  auto p = app::newProgram();
  intruder.p = p.get();
  p->setObserver(&intruder);
  p->start();
  ASSERT_EQ(p->click(58, "Command1"), "");
  ASSERT_EQ(p->click(1, "Command8"), "");
  ASSERT_EQ(p->click(2, "Command12"), "");  // "0" for LV: refused with a message
  EXPECT_EQ(intruder.answer, "the program is busy");
  EXPECT_EQ(p->click(2, "Command1"), "");
}

// Every window's holder boxes lie under other controls: no user's click, typing, pick or Tab
// reaches them, and a refused action changes nothing.
TEST(Program, NoUserReachesAHolderBox) {
  auto program = app::newProgram();
  plat::Program& p = *program;
  p.start();
  ASSERT_EQ(p.click(58, "Command1"), "");
  int holders = 0;
  for (int n = 1; n < plat::Program::kMaxWindows; ++n) {
    if (!p.defined(n)) continue;
    p.show(n);
    plat::Window& w = p.form(n);
    for (int i = 0; i < w.controlCount(); ++i) {
      const plat::ControlLayout& c = w.layout().controls[i];
      if (!c.behind) continue;
      ++holders;
      const std::string before = w.text(i);
      const std::string name = "Form" + std::to_string(n) + "." + std::string(c.name);
      EXPECT_NE(p.type(n, c.name, "3"), "") << name;
      EXPECT_NE(p.click(n, c.name), "") << name;
      EXPECT_NE(p.pick(n, c.name, before), "") << name;
      EXPECT_NE(p.focus(n, c.name), "") << name;
      EXPECT_EQ(w.text(i), before) << name;
      EXPECT_NE(w.focus(), i) << name;
    }
  }
  EXPECT_GE(holders, 3);  // the selector, the class number and the divisor
}

}  // namespace
