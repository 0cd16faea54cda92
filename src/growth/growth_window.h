#pragma once
// The growth window template: gain lists, "LV UP" and the second action, filled by a row.
#include <array>

#include "growth/growth_row.h"
#include "platform/program.h"

namespace growth {

// A growth window as built from its row: its layout, and what its handlers need at hand. Every
// handler of the window reaches this through Window::context<GrowthWindow>(); it stays where
// it was built (the layout points at it).
struct GrowthWindow {
  explicit GrowthWindow(const GrowthRow& row);
  GrowthWindow(const GrowthWindow&) = delete;
  GrowthWindow& operator=(const GrowthWindow&) = delete;

  const GrowthRow& row;
  std::array<int, kGrownCount> lists{};  // each value's list, -1 where the row has none
  plat::WindowLayout layout;
};

}  // namespace growth
