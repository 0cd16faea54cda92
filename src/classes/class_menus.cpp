/*
 * Builds the class-group menu and the four class menus from the class table, and wires up their
 * buttons. A group button refreshes a menu's gates, shows that menu and hides the group menu. A
 * class button refreshes WT, opens its growth window, hides its menu, records its class number and
 * shows the attack/defence window. Each layout is built on first request and reused after that.
 */
#include "classes/class_menus.h"

#include <utility>

#include "classes/class_table.h"
#include "classes/gates.h"
#include "combat/combat_figures.h"
#include "sheet/character_sheet.h"

namespace classes {

using plat::ControlKind;
using plat::Program;
using plat::Window;

namespace {

// Choosing a class: WT for the class, its growth window, the class number, the attack/defence
// window.
void chooseClass(Program& p, const ClassButton& c) {
  sheet::wtRefresh(p, c.wtOffset);
  p.show(c.growthWindow);
  p.hide(c.menu);
  sheet::writeClassNo(p, c.classNo);
  p.show(combat::kAttackDefenceWindow);
}

template <std::size_t I>
void ClassButton_Click(Program& p, Window&) {
  chooseClass(p, kClassButtons[I]);
}

template <std::size_t... I>
constexpr std::array<plat::Handler, sizeof...(I)> classHandlers(std::index_sequence<I...>) {
  return {ClassButton_Click<I>...};
}

// Position i handles kClassButtons[i], and buildMenu depends on that pairing.
constexpr auto kClassHandlers = classHandlers(std::make_index_sequence<kClassButtons.size()>{});

// The group buttons: the menu's gates first, then the menu, then this window goes.
void openMenu(Program& p, int menu) {
  gateRefresh(p, menu);
  p.show(menu);
  p.hide(kClassGroupMenu);
}

void Command1_Click(Program& p, Window&) { openMenu(p, kMaleMenu); }
void Command2_Click(Program& p, Window&) { openMenu(p, kFemaleMenu); }
void Command3_Click(Program& p, Window&) { openMenu(p, kDragonMenu); }
void Command4_Click(Program& p, Window&) { openMenu(p, kOtherMenu); }

plat::WindowLayout buildMenu(int menu, std::string_view title, plat::Rect client) {
  // A frame close would strand the character between classes: the menu stays.
  plat::WindowLayout s{menu, title, client, {}, nullptr, nullptr, plat::stayOpen};
  for (std::size_t i = 0; i < kClassButtons.size(); ++i) {
    const ClassButton& c = kClassButtons[i];
    if (c.menu != menu) continue;
    // Unused picture slots keep an empty control name, so the first empty one ends the row's
    // pictures. Most rows have one picture; 龍 and 巫女 have four.
    for (std::size_t k = 0; k < c.pictures.size() && !c.pictures[k].control.empty(); ++k) {
      const Picture& pic = c.pictures[k];
      s.controls.push_back(
          {ControlKind::Picture, pic.control, pic.image, pic.rectAt(pic.left, pic.top)});
    }
    s.controls.push_back(
        {ControlKind::Button, c.button, c.caption, c.rect, kClassHandlers[i], c.focus});
  }
  return s;
}

}  // namespace

const ClassButton* buttonOpening(int growthWindow) {
  // A linear scan of the 47 rows. The first row with that growth window is returned, and a number
  // that no row opens gives nullptr.
  for (const ClassButton& c : kClassButtons)
    if (c.growthWindow == growthWindow) return &c;
  return nullptr;
}

const plat::WindowLayout& form4() {
  using K = ControlKind;
  // clang-format off
  static const plat::WindowLayout layout{
      kClassGroupMenu, "職業", {4155, 2055, 1665, 3465},
      {
          {K::Button, "Command1", "男性職業", {120, 120, 1455, 735}, Command1_Click, 0},
          {K::Button, "Command2", "女性職業", {120, 960, 1455, 735}, Command2_Click, 1},
          {K::Button, "Command3", "龍的職業", {120, 1800, 1455, 735}, Command3_Click, 2},
          {K::Button, "Command4", "其他職業", {120, 2640, 1455, 735}, Command4_Click, 3},
      },
      nullptr, nullptr, plat::stayOpen};  // a frame close would leave "職業" disabled for good
  // clang-format on
  return layout;
}

const plat::WindowLayout& classMenu(int menu) {
  static const std::array<plat::WindowLayout, 4> menus = {
      buildMenu(kMaleMenu, "男性職業", {4155, 2055, 3360, 3975}),
      buildMenu(kFemaleMenu, "女性職業", {4155, 2055, 3525, 3465}),
      buildMenu(kDragonMenu, "龍的職業", {4155, 2055, 3840, 2130}),
      buildMenu(kOtherMenu, "其他職業", {4155, 2055, 3735, 3540}),
  };
  // Menus 5 to 8 map to indices 0 to 3 in the order built above, so menu 7 gives the dragon menu.
  // Any other number makes at() throw std::out_of_range.
  return menus.at(static_cast<std::size_t>(menu - kMaleMenu));
}

}  // namespace classes
