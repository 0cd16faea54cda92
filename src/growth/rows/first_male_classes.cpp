// 士兵 to 忍者: the first seven classes of the male menu, each changing class back to it.
#include "growth/rows/row_terms.h"
#include "growth/rows/rows.h"

namespace growth {

namespace {

using namespace row_terms;

// clang-format off
constexpr GrowthRow kRows[] = {
    {.window = 9, .caption = "士兵", .classNo = 1,
     .gains = {.HP = g(7), .MP = g(3), .STR = g(5), .VIT = g(4), .INT = g(5), .MEN = g(5), .AGI = g(5), .DEX = g(5)},
     .wtOffset = 0, .divisor = 1.15, .action = change, .menu = kMaleMenu},
    {.window = 10, .caption = "騎士", .classNo = 2,
     .gains = {.HP = g(8), .MP = g(1), .STR = g(6), .VIT = g(4), .INT = g(4), .MEN = g(5), .AGI = g(4), .DEX = g(6)},
     .wtOffset = 5, .divisor = 1.1, .action = change, .menu = kMaleMenu,
     .focus = kActionsFirst},  // opens with the keyboard on "轉職"
    {.window = 11, .caption = "狂戰士", .classNo = 3,
     .gains = {.HP = g(9), .MP = g(1), .STR = g(6), .VIT = g(5), .INT = g(3), .MEN = g(6), .AGI = g(4), .DEX = g(5)},
     .wtOffset = 5, .divisor = 1.05, .action = change, .menu = kMaleMenu},
    {.window = 12, .caption = "恐怖騎士", .classNo = 4,
     .gains = {.HP = g(9), .MP = none, .STR = g(6), .VIT = g(6), .INT = g(3), .MEN = g(5), .AGI = g(3), .DEX = g(5)},
     .wtOffset = 10, .divisor = none, .action = change, .menu = kMaleMenu},
    {.window = 13, .caption = "劍聖", .classNo = 5,
     .gains = {.HP = g(7), .MP = g(3), .STR = g(4), .VIT = g(3), .INT = g(5), .MEN = g(6), .AGI = g(6), .DEX = g(8)},
     .wtOffset = 5, .divisor = 1.2, .action = change, .menu = kMaleMenu},
    {.window = 14, .caption = "龍騎兵", .classNo = 6,
     .gains = {.HP = g(8), .MP = none, .STR = g(7), .VIT = g(4), .INT = g(3), .MEN = g(4), .AGI = g(3), .DEX = g(7)},
     .wtOffset = 5, .divisor = 1.1, .action = change, .menu = kMaleMenu},
    {.window = 15, .caption = "忍者", .classNo = 7,
     .gains = {.HP = g(7), .MP = g(2), .STR = g(4), .VIT = g(4), .INT = g(4), .MEN = g(5), .AGI = g(7), .DEX = g(6)},
     .wtOffset = -5, .divisor = 1.3, .action = change, .menu = kMaleMenu},
};
// clang-format on

}  // namespace

// Returns a view over the file's constant table, whose storage lasts the whole run, so the
// registry can keep pointers to its rows. The seven rows take windows 9 to 15 and class numbers 1
// to 7 in the same order, and all return to kMaleMenu by a class change. 恐怖騎士 and 龍騎兵 grow no MP,
// and 恐怖騎士 also has no divisor. A window number here must stay below plat::Program::kMaxWindows,
// since the registry's at() throws on a larger one; a number another group also uses leaves rowFor
// with the later group's row.
std::span<const GrowthRow> firstMaleRows() { return kRows; }

}  // namespace growth
