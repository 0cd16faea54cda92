// 馴獸師 to 領主: the second group of the male menu, each changing class back to it.
#include "growth/rows/row_terms.h"
#include "growth/rows/rows.h"

namespace growth {

namespace {

using namespace row_terms;

// 領主 tells the user on every class change that a new class changes only WT, not the gains.
constexpr std::string_view kLordWarning = "轉職無法改變成長率,只有WT有改變,所以請勿轉職升級";

// clang-format off
constexpr GrowthRow kRows[] = {
    {.window = 16, .caption = "馴獸師", .classNo = 8,
     .gains = {.HP = g(8), .MP = none, .STR = g(6), .VIT = g(6), .INT = g(3), .MEN = g(5), .AGI = g(4), .DEX = g(5)},
     .wtOffset = 5, .divisor = 1.05, .action = change, .menu = kMaleMenu},
    {.window = 17, .caption = "巫師", .classNo = 9,
     .gains = {.HP = g(5), .MP = g(5), .STR = g(3), .VIT = g(2), .INT = g(7), .MEN = g(6), .AGI = g(4), .DEX = g(4)},
     .wtOffset = 15, .divisor = 1.25, .action = change, .menu = kMaleMenu,
     .focus = kActionsFirst},  // opens with the keyboard on "轉職"
    {.window = 18, .caption = "學者", .classNo = 10,
     .gains = {.HP = g(5), .MP = g(7), .STR = g(3), .VIT = g(1), .INT = g(6), .MEN = g(8), .AGI = g(3), .DEX = g(3)},
     .wtOffset = 15, .divisor = 1.05, .action = change, .menu = kMaleMenu},
    {.window = 19, .caption = "除靈者", .classNo = 11,
     .gains = {.HP = g(6), .MP = g(6), .STR = g(3), .VIT = g(4), .INT = g(7), .MEN = g(5), .AGI = g(3), .DEX = g(4)},
     .wtOffset = 10, .divisor = 1.2, .action = change, .menu = kMaleMenu},
    {.window = 21, .caption = "領主", .classNo = 16,
     .gains = {.HP = g(8), .MP = g(4), .STR = g(6), .VIT = g(5), .INT = g(5), .MEN = g(5), .AGI = g(6), .DEX = g(7)},
     .wtOffset = -5, .divisor = 1.05, .action = change, .menu = kMaleMenu,
     .warning = kLordWarning, .client = plat::Rect{4155, 2055, 3945, 1950}},
};
// clang-format on

}  // namespace

std::span<const GrowthRow> maleSecondRows() { return kRows; }

}  // namespace growth
