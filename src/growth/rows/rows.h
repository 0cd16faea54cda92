#pragma once
// Every class's growth row, grouped as the classes are grouped.
#include <vector>

#include "growth/growth_row.h"
#include "platform/window_layout.h"

namespace growth {

const std::vector<GrowthRow>& firstMaleRows();

// The row of a growth window, or nullptr where the program has no such window yet.
const GrowthRow* rowFor(int window);
// Its layout and handlers, built once.
const plat::WindowLayout* growthWindow(int window);

}  // namespace growth
