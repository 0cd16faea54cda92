// 鎗手, 骷髏, 幽靈, 死靈法師 and 天使騎士: the classes reborn at level 1 into their gender's menu.
// 骷髏, 幽靈 and 死靈法師 have a window for each gender, alike but for the menu they return to,
// their size and their keyboard order.
#include "growth/rows/row_terms.h"
#include "growth/rows/rows.h"

namespace growth {

namespace {

using namespace row_terms;

// clang-format off
constexpr GainSet kSkeleton = {.HP = g(6), .MP = none, .STR = g(5), .VIT = g(3), .INT = g(4), .MEN = g(4), .AGI = g(6), .DEX = g(4)};
constexpr GainSet kGhost = {.HP = g(6), .MP = g(4), .STR = g(3), .VIT = g(2), .INT = g(6), .MEN = g(6), .AGI = g(4), .DEX = g(4)};
constexpr GainSet kNecromancer = {.HP = g(4), .MP = g(7), .STR = g(1), .VIT = g(1), .INT = g(7), .MEN = g(7), .AGI = g(3), .DEX = g(3)};

constexpr GrowthRow kRows[] = {
    {.window = 20, .caption = "鎗手", .classNo = 12,
     .gains = {.HP = g(6), .MP = none, .STR = g(4), .VIT = g(3), .INT = g(4), .MEN = g(4), .AGI = g(6), .DEX = g(6)},
     .wtOffset = 35, .divisor = 1.35, .action = rebirth, .menu = kMaleMenu, .halving = exact,
     .client = plat::Rect{4155, 2055, 3960, 1980}},
    {.window = 22, .caption = "骷髏", .classNo = 13, .gains = kSkeleton,
     .wtOffset = 0, .divisor = 1.1, .action = rebirth, .menu = kMaleMenu, .halving = halfUp,
     .grid = &kEdgePictureGrid, .client = plat::Rect{4155, 2055, 3945, 1950}},
    {.window = 33, .caption = "骷髏", .classNo = 13, .gains = kSkeleton,
     .wtOffset = 0, .divisor = 1.1, .action = rebirth, .menu = kFemaleMenu, .halving = halfUp,
     .grid = &kEdgePictureGrid, .client = plat::Rect{4155, 2055, 3990, 1980}, .focus = kActionsFirst},
    {.window = 23, .caption = "幽靈", .classNo = 14, .gains = kGhost,
     .wtOffset = 5, .divisor = 0.65, .action = rebirth, .menu = kMaleMenu, .halving = halfUp,
     .grid = &kEdgePictureGrid, .client = plat::Rect{4155, 2055, 4095, 1950}},
    {.window = 34, .caption = "幽靈", .classNo = 14, .gains = kGhost,
     .wtOffset = 5, .divisor = 0.65, .action = rebirth, .menu = kFemaleMenu, .halving = halfUp,
     .grid = &kEdgePictureGrid, .client = plat::Rect{4155, 2055, 3960, 1980}, .focus = kActionsFirst},
    {.window = 54, .caption = "死靈法師", .classNo = 15, .gains = kNecromancer,
     .wtOffset = 10, .divisor = 0.65, .action = rebirth, .menu = kMaleMenu, .halving = exact,
     .client = plat::Rect{4155, 2055, 3975, 1950}, .focus = kActionsFirst},
    {.window = 55, .caption = "死靈法師", .classNo = 15, .gains = kNecromancer,
     .wtOffset = 10, .divisor = 0.65, .action = rebirth, .menu = kFemaleMenu, .halving = exact,
     .client = plat::Rect{4155, 2055, 3930, 2010}, .focus = kActionsFirst},
    // The level-up leaves the defence figures undivided, although "計算攻防" divides them by
    // 1.3 for this class: which of the two wrote them last decides what the panel shows.
    {.window = 32, .caption = "天使騎士", .classNo = 25,
     .gains = {.HP = g(8), .MP = g(5), .STR = g(7), .VIT = g(4), .INT = g(7), .MEN = g(5), .AGI = g(5), .DEX = g(5)},
     .wtOffset = 5, .divisor = none, .action = rebirth, .menu = kFemaleMenu, .halving = exact,
     .client = plat::Rect{4155, 2055, 3930, 1950}},
};
// clang-format on

}  // namespace

std::span<const GrowthRow> rebirthRows() { return kRows; }

}  // namespace growth
