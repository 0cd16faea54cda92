// 女戰士 to 司祭 and 巫女: the female menu's classes without rebirth. The first eight change class
// back to the female menu; 巫女 has no second action.
#include "growth/rows/row_terms.h"
#include "growth/rows/rows.h"

namespace growth {

namespace {

using namespace row_terms;

// 龍使's keyboard runs back from "轉職" like its neighbours', but reaches its DEX list last.
constexpr std::string_view kDragonRiderOrder[] = {"Command2", "Command1", "Combo7", "Combo6",
                                                  "Combo5",   "Combo4",   "Combo3", "Combo2",
                                                  "Combo1",   "Combo8"};

// clang-format off
constexpr GrowthRow kRows[] = {
    {.window = 24, .caption = "女戰士", .classNo = 17,
     .gains = {.HP = g(7), .MP = g(3), .STR = g(5), .VIT = g(4), .INT = g(5), .MEN = g(5), .AGI = g(5), .DEX = g(5)},
     .wtOffset = 0, .divisor = 1.15, .action = change, .menu = kFemaleMenu,
     .client = plat::Rect{4155, 2175, 3975, 1965}, .focus = kActionsFirst},
    {.window = 25, .caption = "魔法戰士", .classNo = 18,
     .gains = {.HP = g(8), .MP = g(2), .STR = g(6), .VIT = g(4), .INT = g(6), .MEN = g(5), .AGI = g(4), .DEX = g(5)},
     .wtOffset = 5, .divisor = 1.1, .action = change, .menu = kFemaleMenu,
     .client = plat::Rect{4155, 2175, 3945, 1935}, .focus = kActionsFirst},
    {.window = 26, .caption = "弓箭手", .classNo = 19,
     .gains = {.HP = g(7), .MP = g(2), .STR = g(4), .VIT = g(5), .INT = g(4), .MEN = g(5), .AGI = g(6), .DEX = g(7)},
     .wtOffset = -5, .divisor = 1.1, .action = change, .menu = kFemaleMenu,
     .client = plat::Rect{4155, 2175, 3945, 1935}, .focus = kActionsFirst},
    {.window = 27, .caption = "龍使", .classNo = 20,
     .gains = {.HP = g(8), .MP = g(1), .STR = g(6), .VIT = g(2), .INT = g(5), .MEN = g(6), .AGI = g(4), .DEX = g(6)},
     .wtOffset = 5, .divisor = 1.1, .action = change, .menu = kFemaleMenu,
     .client = plat::Rect{4155, 2250, 3960, 1950}, .focus = kDragonRiderOrder},
    {.window = 28, .caption = "女巫", .classNo = 21,
     .gains = {.HP = g(4), .MP = g(6), .STR = g(3), .VIT = g(2), .INT = g(8), .MEN = g(6), .AGI = g(3), .DEX = g(4)},
     .wtOffset = 10, .divisor = 1.2, .action = change, .menu = kFemaleMenu,
     .client = plat::Rect{4155, 2175, 3960, 1965}, .focus = kActionsFirst},
    {.window = 29, .caption = "魔女", .classNo = 22,
     .gains = {.HP = g(5), .MP = g(5), .STR = g(3), .VIT = g(3), .INT = g(6), .MEN = g(7), .AGI = g(4), .DEX = g(4)},
     .wtOffset = 10, .divisor = 1.25, .action = change, .menu = kFemaleMenu,
     .client = plat::Rect{4155, 2250, 3960, 1965}, .focus = kActionsFirst},
    {.window = 30, .caption = "僧侶", .classNo = 23,
     .gains = {.HP = g(6), .MP = g(4), .STR = g(4), .VIT = g(3), .INT = g(7), .MEN = g(6), .AGI = g(4), .DEX = g(3)},
     .wtOffset = 5, .divisor = 1.25, .action = change, .menu = kFemaleMenu,
     .client = plat::Rect{4155, 2175, 3960, 1950}, .focus = kActionsFirst},
    {.window = 31, .caption = "司祭", .classNo = 24,
     .gains = {.HP = g(5), .MP = g(6), .STR = g(3), .VIT = g(2), .INT = g(8), .MEN = g(6), .AGI = g(3), .DEX = g(4)},
     .wtOffset = 20, .divisor = 1.3, .action = change, .menu = kFemaleMenu,
     .client = plat::Rect{4155, 2175, 3975, 1965}, .focus = kActionsFirst},
    // 巫女's MP, VIT, MEN and DEX lists offer MP 4-6, VIT 3-5, MEN 7-9 and DEX 4-6, and those are
    // the gains it grows by: each offered number adds itself and "Random" adds the lowest offered
    // number plus 0 to 2. Comparing those lists against other numbers (the ranges of the value
    // listed one row higher) would let a gain the window offers add nothing.
    {.window = 36, .caption = "巫女", .classNo = 26,
     .gains = {.HP = g(5), .MP = g(4), .STR = g(3), .VIT = g(3), .INT = g(7), .MEN = g(7), .AGI = g(4), .DEX = g(4)},
     .wtOffset = 10, .divisor = 1.2, .grid = &kMaidenGrid},
};
// clang-format on

}  // namespace

std::span<const GrowthRow> femaleRows() { return kRows; }

}  // namespace growth
