/*
 * Gathers every group's rows once, on first use, into a registry that lists them in group order
 * and files each one by its window number. It then builds each window's layout on first request
 * and keeps it for the rest of the run. rowFor and growthWindow both look up that filing, so a
 * window number outside 1 to 63, or one with no row, yields nullptr.
 */
#include "growth/rows/rows.h"

#include <array>
#include <memory>

#include "growth/growth_window.h"
#include "platform/program.h"

namespace growth {

namespace {

// The groups of rows: a new group file adds its function here (and to src/CMakeLists.txt).
constexpr std::array kGroups = {&firstMaleRows, &maleSecondRows, &rebirthRows,
                                &femaleRows,    &dragonRows,     &otherCreatureRows};

struct Registry {
  std::vector<const GrowthRow*> all;
  std::array<const GrowthRow*, plat::Program::kMaxWindows> rows{};
  std::array<std::unique_ptr<GrowthWindow>, plat::Program::kMaxWindows> windows{};
};

Registry& registry() {
  static Registry r = [] {
    Registry reg;
    for (const auto group : kGroups)
      for (const GrowthRow& row : group()) {
        reg.all.push_back(&row);
        reg.rows.at(static_cast<std::size_t>(row.window)) = &row;
      }
    return reg;
  }();
  return r;
}

}  // namespace

std::span<const GrowthRow* const> allRows() { return registry().all; }

const GrowthRow* rowFor(int window) {
  if (window <= 0 || window >= plat::Program::kMaxWindows) return nullptr;
  return registry().rows[static_cast<std::size_t>(window)];
}

const plat::WindowLayout* growthWindow(int window) {
  const GrowthRow* row = rowFor(window);
  if (!row) return nullptr;
  auto& built = registry().windows[static_cast<std::size_t>(window)];
  // The layout is built from the row on the first call only, so later calls return the same
  // address.
  if (!built) built = std::make_unique<GrowthWindow>(*row);
  return &built->layout;
}

}  // namespace growth
