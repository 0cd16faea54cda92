// The monkey's checker says no: a state that breaks an invariant, written into the real program
// right after an action the way the program's own writers write, is flagged under that
// invariant's name; the same action with the state at its limit is not flagged at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/forms.h"
#include "combat/combat_figures.h"
#include "monkey.h"
#include "plant.h"
#include "run_text.h"
#include "sheet/character_sheet.h"

namespace {

using monkey::Action;
using monkey::Kind;
using sheet::Value;
using Write = std::function<void(plat::Program&)>;

Action click(int form, std::string control) { return {Kind::Click, form, std::move(control), {}}; }

// From the start to the sheet (LV 1, WT 518), and on to a growth window whose first list offers
// its HP gain "9".
const std::vector<Action> kToSheet = {click(58, "Command1"), click(1, "Command9")};
const std::vector<Action> kToGrowth = {click(58, "Command1"), click(1, "Command9"),
                                       click(3, "Command19"), click(4, "Command1"),
                                       click(5, "Command1"),  {Kind::Pick, 9, "Combo1", "9"}};
// Both go through: a level-up (which brings the figures panel to the front) and a window opened.
const Action kLevelUp = click(9, "Command1");
const Action kOpen = click(3, "Command19");
// Refused: the start window has no such button.
const Action kRefused = click(58, "Command99");

Write sheetText(Value v, const char* text) {
  return [=](plat::Program& p) { sheet::writeText(p, v, text); };
}
Write panelText(const char* label, const char* text) {
  return [=](plat::Program& p) { p.form(combat::kFiguresPanel).setText(label, text); };
}
Write message(const char* text) {
  return [=](plat::Program& p) { p.message(text); };
}

TEST(MonkeyChecker, FlagsEachBrokenInvariantByName) {
  struct Case {
    const char* state;
    const std::vector<Action>& road;
    Action action;
    Write write;
    const char* invariant;  // empty: nothing may be flagged
  };
  const Case cases[] = {
      {"LV 51", kToGrowth, kLevelUp, sheetText(Value::LV, "51"), "level cap"},
      {"LV 0", kToGrowth, kLevelUp, sheetText(Value::LV, "0"), "level cap"},
      {"LV 1.5", kToGrowth, kLevelUp, sheetText(Value::LV, "1.5"), "level cap"},
      {"LV 50", kToGrowth, kLevelUp, sheetText(Value::LV, "50"), ""},
      {"a gained HP of 1000", kToGrowth, kLevelUp, sheetText(Value::HP, "1000"), "value cap"},
      {"a gained HP of 999", kToGrowth, kLevelUp, sheetText(Value::HP, "999"), ""},
      {"WT 0", kToSheet, kOpen, sheetText(Value::WT, "0"), "WT"},
      {"WT 0.5", kToSheet, kOpen, sheetText(Value::WT, "0.5"), "WT"},
      {"WT -3", kToSheet, kOpen, sheetText(Value::WT, "-3"), "WT"},
      {"WT no number", kToSheet, kOpen, sheetText(Value::WT, "x"), "WT"},
      {"WT 1", kToSheet, kOpen, sheetText(Value::WT, "1"), ""},
      {"a label showing nan", kToSheet, kOpen, sheetText(Value::STR, "nan"), "label"},
      {"a label showing inf", kToSheet, kOpen, sheetText(Value::STR, "-inf"), "label"},
      {"a lower-case exponent", kToSheet, kOpen, sheetText(Value::STR, "1e5"), "label"},
      {"minus zero", kToSheet, kOpen, sheetText(Value::STR, "-0"), "label"},
      {"a leading zero", kToSheet, kOpen, sheetText(Value::STR, "07"), "label"},
      {"a number past its digits", kToSheet, kOpen, sheetText(Value::STR, "7x"), "label"},
      {"the panel in front at 1000", kToGrowth, kLevelUp, panelText("Label1", "1000"), "figures"},
      {"the panel in front, no number", kToGrowth, kLevelUp, panelText("Label5", "x"), "figures"},
      {"the panel in front at 999", kToGrowth, kLevelUp, panelText("Label5", "999"), ""},
      {"a message not the program's", kToSheet, kOpen, message("Runtime error"), "message"},
      {"the level cap's message", kToSheet, kOpen, message("等級上限"), ""},
      {"a refusal that writes", {}, kRefused, sheetText(Value::LV, "1"), "refusal"},
      {"a refusal that shows a window",
       {},
       kRefused,
       [](plat::Program& p) { p.show(1); },
       "refusal"},
      {"a refusal that draws",
       {},
       kRefused,
       [](plat::Program& p) { p.random().next(); },
       "refusal"},
      {"a refusal that ends", {}, kRefused, [](plat::Program& p) { p.end(); }, "refusal"},
      {"a refusal", {}, kRefused, [](plat::Program&) {}, ""},
      {"an exception", kToSheet, kOpen,
       [](plat::Program&) -> void { throw std::runtime_error("lost"); }, "exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    auto program = app::newProgram();
    program->start();
    bool armed = false;
    monkey::Checker checker(*program, [&](plat::Program& p, const Action&, bool) {
      if (armed) c.write(p);
    });
    for (const Action& a : c.road) {
      const monkey::Checker::Step s = checker.apply(a);
      ASSERT_TRUE(s.accepted && !s.broken) << monkey::scenarioLine(a);
    }
    armed = true;
    const monkey::Checker::Step s = checker.apply(c.action);
    EXPECT_EQ(s.broken ? s.broken->invariant : "", c.invariant)
        << (s.broken ? s.broken->what : "nothing flagged");
  }
}

// A replay and the runner agree. The fault is planted in the monkey's program only, so the
// program the runner runs holds and the replay passes; written into the runner's program too,
// right before the last line, the replay fails on that line, naming the text that broke it.
TEST(MonkeyReplay, FailsInTheRunnerJustWhileTheProgramShowsTheFault) {
  for (const char* plant : {"level cap", "WT"}) {
    SCOPED_TRACE(plant);
    const monkey::Report r = monkey::run(1, 20000, *monkey::plantNamed(plant));
    ASSERT_TRUE(r.broken);
    ASSERT_EQ(r.broken->invariant, plant);
    const std::string text = monkey::scenarioText(1, r);
    EXPECT_EQ(scenario::runText(text), "PASS");

    // "expect FormN.Control not TEXT", the last line: the same text written there.
    const std::string& last = r.broken->expectLine;
    const std::size_t target = last.find(' ') + 1, not_ = last.find(" not ");
    ASSERT_EQ(text.substr(text.size() - last.size() - 1), last + "\n");
    ASSERT_NE(not_, std::string::npos);
    const std::string faulty = text.substr(0, text.size() - last.size() - 1) + "set " +
                               last.substr(target, not_ - target) + last.substr(not_ + 4) + "\n" +
                               last + "\n";
    const auto lines = std::count(faulty.begin(), faulty.end(), '\n');
    EXPECT_EQ(scenario::runText(faulty), "FAIL:" + std::to_string(lines) + ": expected " +
                                             last.substr(target) + ", found it\n");
  }
}

}  // namespace
