// The class requirement gates: each gated button opens with the sheet's values exactly at its
// minima, and stays shut with any one of them one below. The minima are this program's table of
// requirements, written out here on their own.
#include "classes/gates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/forms.h"

namespace {

// The sheet's labels of the values that gates read.
constexpr const char* HP = "Label19";
constexpr const char* MP = "Label21";
constexpr const char* STR = "Label8";
constexpr const char* VIT = "Label9";
constexpr const char* INT = "Label10";
constexpr const char* MEN = "Label11";
constexpr const char* AGI = "Label12";
constexpr const char* DEX = "Label13";

struct Gate {
  int menu;
  const char* button;
  const char* name;
  std::vector<std::pair<const char*, int>> minima;
};

const std::vector<Gate>& gates() {
  static const std::vector<Gate> table = {
      {5, "Command2", "騎士", {{STR, 45}, {VIT, 44}, {DEX, 46}}},
      {5, "Command3", "狂戰士", {{STR, 45}, {VIT, 46}, {DEX, 44}}},
      {5, "Command4", "恐怖騎士", {{STR, 117}, {VIT, 114}, {DEX, 104}}},
      {5, "Command5", "劍聖", {{STR, 95}, {AGI, 102}, {DEX, 106}}},
      {5, "Command6", "龍騎兵", {{STR, 115}, {VIT, 106}, {DEX, 114}}},
      {5, "Command7", "忍者", {{STR, 45}, {AGI, 46}, {DEX, 44}}},
      {5, "Command8", "馴獸師", {{STR, 45}, {VIT, 44}, {MEN, 46}}},
      {5, "Command9", "巫師", {{INT, 44}, {MEN, 42}, {MP, 16}}},
      {5, "Command10", "學者", {{INT, 124}, {MEN, 112}, {MP, 84}}},
      {5, "Command11", "除靈者", {{INT, 42}, {MEN, 44}, {VIT, 44}}},
      {5, "Command12", "鎗手", {{STR, 120}, {AGI, 164}, {DEX, 150}}},
      {5, "Command14", "死靈法師", {{MP, 114}, {INT, 162}, {MEN, 147}}},
      {6, "Command14", "魔法戰士", {{STR, 44}, {VIT, 46}, {DEX, 42}}},
      {6, "Command15", "弓箭手", {{VIT, 44}, {AGI, 44}, {DEX, 48}}},
      {6, "Command16", "龍使", {{HP, 180}, {VIT, 115}, {MEN, 103}}},
      {6, "Command17", "女巫", {{INT, 75}, {MEN, 71}, {MP, 36}}},
      {6, "Command18", "魔女", {{INT, 45}, {MEN, 41}, {MP, 16}}},
      {6, "Command19", "僧侶", {{INT, 42}, {MEN, 41}, {MP, 16}}},
      {6, "Command20", "司祭", {{INT, 125}, {MEN, 110}, {MP, 70}}},
      {6,
       "Command21",
       "天使騎士",
       {{MP, 92}, {STR, 135}, {VIT, 122}, {INT, 144}, {MEN, 119}, {AGI, 122}, {DEX, 124}}},
      {6, "Command2", "死靈法師", {{MP, 114}, {INT, 162}, {MEN, 147}}},
      {7, "Command32", "白龍", {{HP, 170}, {STR, 135}, {VIT, 90}, {DEX, 55}}},
      {7, "Command33", "巴哈姆特", {{HP, 270}, {STR, 233}, {VIT, 160}, {DEX, 95}}},
      {7, "Command34", "黑龍", {{HP, 170}, {STR, 133}, {VIT, 90}, {DEX, 57}}},
      {7, "Command35", "魔龍", {{HP, 270}, {STR, 233}, {VIT, 171}, {DEX, 105}}},
  };
  return table;
}

class Gates : public testing::Test {
 protected:
  void SetUp() override {
    program_->start();
    zero();
  }

  // Every value a gate reads at 0.
  void zero() {
    for (const char* label : {HP, MP, STR, VIT, INT, MEN, AGI, DEX}) sheet().setText(label, "0");
  }
  plat::Window& sheet() { return program_->form(3); }
  bool opens(const Gate& g) {
    classes::gateRefresh(*program_, g.menu);
    return program_->form(g.menu).enabled(g.button);
  }

  std::unique_ptr<plat::Program> program_ = app::newProgram();
};

TEST_F(Gates, OpenAtTheirMinimaAndShutOneBelowOnEachValue) {
  for (const Gate& g : gates()) {
    SCOPED_TRACE(g.name);
    zero();
    for (const auto& [label, least] : g.minima) sheet().setText(label, std::to_string(least));
    EXPECT_TRUE(opens(g));
    for (const auto& [label, least] : g.minima) {
      SCOPED_TRACE(label);
      sheet().setText(label, std::to_string(least - 1));
      EXPECT_FALSE(opens(g));
      sheet().setText(label, std::to_string(least));
    }
  }
}

// With every value at 0, a menu's gated buttons are shut and every other button stays open:
// no button is gated that the table leaves free. The other-creature menu has no gates.
TEST_F(Gates, ShutOnlyTheGatedButtons) {
  for (int menu : {5, 6, 7, 8}) {
    SCOPED_TRACE("Form" + std::to_string(menu));
    std::set<std::string> gated;
    for (const Gate& g : gates())
      if (g.menu == menu) gated.insert(g.button);
    classes::gateRefresh(*program_, menu);
    const plat::Window& w = program_->form(menu);
    int buttons = 0;
    for (int i = 0; i < w.controlCount(); ++i) {
      const plat::ControlLayout& c = w.layout().controls[static_cast<std::size_t>(i)];
      if (c.kind != plat::ControlKind::Button) continue;
      ++buttons;
      EXPECT_EQ(w.enabled(i), !gated.count(std::string(c.name))) << c.name;
    }
    EXPECT_GT(buttons, static_cast<int>(gated.size()));
  }
}

}  // namespace
