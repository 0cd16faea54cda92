// 龍, 白龍, 巴哈姆特, 黑龍 and 魔龍: the dragon menu's classes. Dragons never grow MP, so
// their windows have seven lists; each changes class back to the dragon menu through its gates.
#include "growth/rows/row_terms.h"
#include "growth/rows/rows.h"

namespace growth {

namespace {

using namespace row_terms;

// clang-format off
constexpr GrowthRow kRows[] = {
    // 龍's figures are not divided; its four pictures stand in a column at the top left.
    {.window = 35, .caption = "龍", .classNo = 27,
     .gains = {.HP = g(9), .MP = none, .STR = g(9), .VIT = g(4), .INT = g(3), .MEN = g(6), .AGI = g(2), .DEX = g(2)},
     .wtOffset = 50, .divisor = none, .action = change, .menu = kDragonMenu,
     .grid = &kDragonColumnGrid},
    {.window = 37, .caption = "白龍", .classNo = 28,
     .gains = {.HP = g(9), .MP = none, .STR = g(9), .VIT = g(5), .INT = g(3), .MEN = g(5), .AGI = g(2), .DEX = g(3)},
     .wtOffset = 60, .divisor = 0.95, .action = change, .menu = kDragonMenu,
     .grid = &kDragonGrid, .client = plat::Rect{4230, 2175, 4290, 1965},
     .focus = kActionsFirst},  // opens with the keyboard on "轉職"
    {.window = 38, .caption = "巴哈姆特", .classNo = 29,
     .gains = {.HP = g(10), .MP = none, .STR = g(9), .VIT = g(6), .INT = g(3), .MEN = g(5), .AGI = g(2), .DEX = g(5)},
     .wtOffset = 65, .divisor = 0.9, .action = change, .menu = kDragonMenu,
     .grid = &kDragonGrid, .client = plat::Rect{4155, 2175, 4320, 1935}},
    {.window = 39, .caption = "黑龍", .classNo = 30,
     .gains = {.HP = g(9), .MP = none, .STR = g(8), .VIT = g(6), .INT = g(3), .MEN = g(5), .AGI = g(2), .DEX = g(4)},
     .wtOffset = 60, .divisor = 0.95, .action = change, .menu = kDragonMenu,
     .grid = &kDragonGrid, .client = plat::Rect{4155, 2175, 4305, 1935}},
    {.window = 40, .caption = "魔龍", .classNo = 31,
     .gains = {.HP = g(10), .MP = none, .STR = g(8), .VIT = g(7), .INT = g(3), .MEN = g(5), .AGI = g(2), .DEX = g(6)},
     .wtOffset = 65, .divisor = 0.9, .action = change, .menu = kDragonMenu,
     .grid = &kDragonGrid, .client = plat::Rect{4155, 2085, 4305, 1965}},
};
// clang-format on

}  // namespace

std::span<const GrowthRow> dragonRows() { return kRows; }

}  // namespace growth
