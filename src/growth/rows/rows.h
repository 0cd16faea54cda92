#pragma once
// Every class's growth row, grouped as the classes are grouped: each group is a file of its own
// in this folder exporting its rows, and allRows() lists the groups in one place.
#include <span>
#include <vector>

#include "growth/growth_row.h"
#include "platform/window_layout.h"

namespace growth {

// The groups.
std::span<const GrowthRow> firstMaleRows();
std::span<const GrowthRow> femaleRows();
std::span<const GrowthRow> dragonRows();
std::span<const GrowthRow> otherCreatureRows();
std::span<const GrowthRow> maleSecondRows();
std::span<const GrowthRow> rebirthRows();

// Every row of the program, group after group: the registry, the tests and the benchmarks all
// read this one list.
std::span<const GrowthRow* const> allRows();

// The row of growth window `window`, or nullptr for a number that is no growth window's.
const GrowthRow* rowFor(int window);
// Its layout and handlers, built once.
const plat::WindowLayout* growthWindow(int window);

}  // namespace growth
