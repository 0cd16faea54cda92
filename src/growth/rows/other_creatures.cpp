// 小妖精 to 獨眼巨人: the thirteen classes of the other-creature menu. They level up and have
// no second action; only 鷹人 grows MP.
#include "growth/rows/row_terms.h"
#include "growth/rows/rows.h"

namespace growth {

namespace {

using namespace row_terms;
// The two grids are named once, so each row's .grid reads as a word. A constexpr pointer can only
// hold the address of an object with static storage, so every row may keep this pointer for the
// whole run. 小妖精 through 哥布林 (windows 41 to 47) use this smaller grid, and their Rect's third
// figure runs from 3915 to 3990.
constexpr const Grid* creature = &kCreatureGrid;
// 獅鷲 through 獨眼巨人 (windows 48 to 53) use the large grid, and their Rect's third figure is larger,
// from 4170 to 4215. The large grid is also where 石化鳥's note on MEN, AGI and DEX applies.
constexpr const Grid* largeCreature = &kLargeCreatureGrid;

// clang-format off
constexpr GrowthRow kRows[] = {
    {.window = 41, .caption = "小妖精", .classNo = 32,
     .gains = {.HP = g(5), .MP = none, .STR = g(3), .VIT = g(2), .INT = g(3), .MEN = g(7), .AGI = g(6), .DEX = g(7)},
     .wtOffset = -10, .divisor = 1.25, .grid = creature, .client = plat::Rect{4230, 2175, 3945, 1920}},
    {.window = 42, .caption = "小惡魔", .classNo = 33,
     .gains = {.HP = g(5), .MP = none, .STR = g(6), .VIT = g(1), .INT = g(3), .MEN = g(2), .AGI = g(7), .DEX = g(8)},
     .wtOffset = 5, .divisor = 1.15, .grid = creature, .client = plat::Rect{4320, 2085, 3990, 1920}},
    {.window = 43, .caption = "鷹人", .classNo = 34,
     .gains = {.HP = g(7), .MP = g(3), .STR = g(5), .VIT = g(3), .INT = g(5), .MEN = g(5), .AGI = g(6), .DEX = g(6)},
     .wtOffset = 0, .divisor = 1.2, .grid = creature, .client = plat::Rect{4230, 2250, 3975, 1950}},
    {.window = 44, .caption = "蜥蝪人", .classNo = 35,
     .gains = {.HP = g(8), .MP = none, .STR = g(6), .VIT = g(5), .INT = g(2), .MEN = g(5), .AGI = g(5), .DEX = g(4)},
     .wtOffset = 5, .divisor = 1.05, .grid = creature, .client = plat::Rect{4395, 2175, 3915, 1935}},
    {.window = 45, .caption = "南瓜頭", .classNo = 36,
     .gains = {.HP = g(4), .MP = none, .STR = g(3), .VIT = g(7), .INT = g(2), .MEN = g(7), .AGI = g(4), .DEX = g(4)},
     .wtOffset = 5, .divisor = 1.1, .grid = creature, .client = plat::Rect{4230, 2250, 3990, 1935}},
    {.window = 46, .caption = "梅杜莎", .classNo = 37,
     .gains = {.HP = g(7), .MP = none, .STR = g(5), .VIT = g(4), .INT = g(5), .MEN = g(5), .AGI = g(6), .DEX = g(6)},
     .wtOffset = 45, .divisor = 1.15, .grid = creature, .client = plat::Rect{4230, 2340, 3960, 1920}},
    {.window = 47, .caption = "哥布林", .classNo = 38,
     .gains = {.HP = g(7), .MP = none, .STR = g(5), .VIT = g(4), .INT = g(5), .MEN = g(5), .AGI = g(5), .DEX = g(5)},
     .wtOffset = -5, .divisor = 1.05, .grid = creature, .client = plat::Rect{4395, 2340, 3930, 1950}},
    {.window = 48, .caption = "獅鷲", .classNo = 39,
     .gains = {.HP = g(8), .MP = none, .STR = g(8), .VIT = g(4), .INT = g(2), .MEN = g(5), .AGI = g(3), .DEX = g(3)},
     .wtOffset = 45, .divisor = 1.1, .grid = largeCreature, .client = plat::Rect{4320, 2340, 4170, 1965}},
    // MEN, AGI and DEX grow by what their lists offer: each offered number adds itself and
    // "Random" adds the lowest offered number plus 0 to 2. (Growing by numbers one row off from
    // what the lists show would let a user pick a gain that adds nothing.)
    {.window = 49, .caption = "石化鳥", .classNo = 40,
     .gains = {.HP = g(9), .MP = none, .STR = g(7), .VIT = g(4), .INT = g(3), .MEN = g(4), .AGI = g(3), .DEX = g(4)},
     .wtOffset = 40, .divisor = 1.05, .grid = largeCreature, .client = plat::Rect{4230, 2085, 4185, 1980}},
    {.window = 50, .caption = "章魚", .classNo = 41,
     .gains = {.HP = g(7), .MP = none, .STR = g(7), .VIT = g(3), .INT = g(2), .MEN = g(8), .AGI = g(3), .DEX = g(3)},
     .wtOffset = 70, .divisor = 1.2, .grid = largeCreature, .client = plat::Rect{4320, 2085, 4185, 1995}},
    {.window = 51, .caption = "石人", .classNo = 42,
     .gains = {.HP = g(5), .MP = none, .STR = g(8), .VIT = g(5), .INT = g(3), .MEN = g(6), .AGI = g(2), .DEX = g(2)},
     .wtOffset = 50, .divisor = 0.65, .grid = largeCreature, .client = plat::Rect{4230, 2250, 4185, 1980}},
    {.window = 52, .caption = "多頭龍", .classNo = 43,
     .gains = {.HP = g(9), .MP = none, .STR = g(9), .VIT = g(6), .INT = g(2), .MEN = g(9), .AGI = g(2), .DEX = g(4)},
     .wtOffset = 70, .divisor = 0.9, .grid = largeCreature, .client = plat::Rect{4200, 2010, 4200, 1950}},
    {.window = 53, .caption = "獨眼巨人", .classNo = 44,
     .gains = {.HP = g(8), .MP = none, .STR = g(7), .VIT = g(6), .INT = g(1), .MEN = g(7), .AGI = g(3), .DEX = g(3)},
     .wtOffset = 50, .divisor = none, .grid = largeCreature, .client = plat::Rect{4155, 2340, 4215, 1950}},
};
// clang-format on

}  // namespace

// Hands the registry a view of the thirteen constant rows, windows 41 to 53 and class numbers 32
// to 44 with no gap; the table is static, so pointers into it stay valid. No row sets .action or
// .menu, so each takes GrowthRow's defaults for them, while every row sets its own .client. The
// divisors run from 0.65 for 石人 and 0.9 for 多頭龍, the only two below 1, up to 1.25 for 小妖精, and
// 獨眼巨人 has none. Window 53 is the highest here, safely under kMaxWindows of 64.
std::span<const GrowthRow> otherCreatureRows() { return kRows; }

}  // namespace growth
