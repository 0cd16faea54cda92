#pragma once
// The growth window template: gain lists, "LV UP" and the second action, filled by a row.
#include "growth/growth_row.h"
#include "platform/program.h"

namespace growth {

// The growth window's layout and handlers, built once from its row.
plat::WindowLayout buildWindow(const GrowthRow& row);

}  // namespace growth
