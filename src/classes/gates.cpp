/*
 * Keeps a static table of stat minima that gate the class buttons of the male, female and dragon
 * menus, and applies it to one menu's window. gateRefresh first disables every button the table
 * lists for that menu. It then goes through the same rows again and enables each one whose minima
 * the sheet's values all meet. Rows of other menus are skipped, so a menu with no rows is left
 * untouched.
 */
#include "classes/gates.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/character_sheet.h"

namespace classes {

using sheet::Value;

namespace {

// One test: the sheet's reading of `value` must be at least `least`.
struct Minimum {
  Value value;
  int least;
};

// One gated button: the menu number it belongs to, its control name, and the minima that must all
// hold for it to be enabled.
struct ClassRequirement {
  int menu;
  std::string_view button;
  std::vector<Minimum> tests;  // in the order they are read
};

// Each menu's rows in their order, which is also the order the buttons are disabled in.
const std::vector<ClassRequirement>& requirements() {
  // clang-format off
  static const std::vector<ClassRequirement> rows = {
      // The male menu.
      {kMaleMenu, "Command2", {{Value::STR, 45}, {Value::VIT, 44}, {Value::DEX, 46}}},    // 騎士
      {kMaleMenu, "Command3", {{Value::STR, 45}, {Value::VIT, 46}, {Value::DEX, 44}}},    // 狂戰士
      {kMaleMenu, "Command4", {{Value::STR, 117}, {Value::VIT, 114}, {Value::DEX, 104}}}, // 恐怖騎士
      {kMaleMenu, "Command5", {{Value::STR, 95}, {Value::AGI, 102}, {Value::DEX, 106}}},  // 劍聖
      {kMaleMenu, "Command6", {{Value::STR, 115}, {Value::VIT, 106}, {Value::DEX, 114}}}, // 龍騎兵
      {kMaleMenu, "Command7", {{Value::STR, 45}, {Value::AGI, 46}, {Value::DEX, 44}}},    // 忍者
      {kMaleMenu, "Command8", {{Value::STR, 45}, {Value::VIT, 44}, {Value::MEN, 46}}},    // 馴獸師
      {kMaleMenu, "Command9", {{Value::INT, 44}, {Value::MEN, 42}, {Value::MP, 16}}},     // 巫師
      {kMaleMenu, "Command10", {{Value::INT, 124}, {Value::MEN, 112}, {Value::MP, 84}}},  // 學者
      {kMaleMenu, "Command11", {{Value::INT, 42}, {Value::MEN, 44}, {Value::VIT, 44}}},   // 除靈者
      {kMaleMenu, "Command12", {{Value::STR, 120}, {Value::AGI, 164}, {Value::DEX, 150}}},// 鎗手
      {kMaleMenu, "Command14", {{Value::MP, 114}, {Value::INT, 162}, {Value::MEN, 147}}}, // 死靈法師
      // The female menu.
      {kFemaleMenu, "Command14", {{Value::STR, 44}, {Value::VIT, 46}, {Value::DEX, 42}}},   // 魔法戰士
      {kFemaleMenu, "Command15", {{Value::VIT, 44}, {Value::AGI, 44}, {Value::DEX, 48}}},   // 弓箭手
      {kFemaleMenu, "Command16", {{Value::HP, 180}, {Value::VIT, 115}, {Value::MEN, 103}}}, // 龍使
      {kFemaleMenu, "Command17", {{Value::INT, 75}, {Value::MEN, 71}, {Value::MP, 36}}},    // 女巫
      {kFemaleMenu, "Command18", {{Value::INT, 45}, {Value::MEN, 41}, {Value::MP, 16}}},    // 魔女
      {kFemaleMenu, "Command19", {{Value::INT, 42}, {Value::MEN, 41}, {Value::MP, 16}}},    // 僧侶
      {kFemaleMenu, "Command20", {{Value::INT, 125}, {Value::MEN, 110}, {Value::MP, 70}}},  // 司祭
      {kFemaleMenu, "Command21", {{Value::MP, 92}, {Value::STR, 135}, {Value::VIT, 122},
                                  {Value::INT, 144}, {Value::MEN, 119}, {Value::AGI, 122},
                                  {Value::DEX, 124}}},                                      // 天使騎士
      {kFemaleMenu, "Command2", {{Value::MP, 114}, {Value::INT, 162}, {Value::MEN, 147}}},  // 死靈法師
      // The dragon menu.
      {kDragonMenu, "Command32", {{Value::HP, 170}, {Value::STR, 135}, {Value::VIT, 90}, {Value::DEX, 55}}},   // 白龍
      {kDragonMenu, "Command33", {{Value::HP, 270}, {Value::STR, 233}, {Value::VIT, 160}, {Value::DEX, 95}}},  // 巴哈姆特
      {kDragonMenu, "Command34", {{Value::HP, 170}, {Value::STR, 133}, {Value::VIT, 90}, {Value::DEX, 57}}},   // 黑龍
      {kDragonMenu, "Command35", {{Value::HP, 270}, {Value::STR, 233}, {Value::VIT, 171}, {Value::DEX, 105}}}, // 魔龍
  };
  // clang-format on
  return rows;
}

}  // namespace

// Example: on the male menu with STR 45, VIT 44 and DEX 45, "Command2" fails its DEX 46 minimum,
// so it stays disabled after the first pass.
void gateRefresh(plat::Program& p, int menu) {
  plat::Window& w = p.form(menu);
  for (const ClassRequirement& row : requirements())
    if (row.menu == menu) w.setEnabled(row.button, false);
  // Enabling in a separate pass means a button ends enabled only if one of its rows passes. If a
  // button appeared in two rows, either row passing would enable it.
  for (const ClassRequirement& row : requirements()) {
    if (row.menu != menu) continue;
    bool met = true;
    // `&& met` comes after the read, so each minimum is read even after one has failed. An empty
    // test list leaves met true.
    for (const Minimum& m : row.tests) met = (sheet::read(p, m.value) >= m.least) && met;
    if (met) w.setEnabled(row.button, true);
  }
}

}  // namespace classes
