#include "growth/rows/rows.h"

#include <array>
#include <optional>

#include "growth/growth_window.h"
#include "platform/program.h"

namespace growth {

namespace {

struct Registry {
  std::array<const GrowthRow*, plat::Program::kMaxWindows> rows{};
  std::array<std::optional<plat::WindowLayout>, plat::Program::kMaxWindows> layouts{};
};

Registry& registry() {
  static Registry r = [] {
    Registry reg;
    for (const auto* group : {&firstMaleRows()})
      for (const GrowthRow& row : *group) reg.rows[static_cast<std::size_t>(row.window)] = &row;
    return reg;
  }();
  return r;
}

}  // namespace

const GrowthRow* rowFor(int window) {
  if (window <= 0 || window >= plat::Program::kMaxWindows) return nullptr;
  return registry().rows[static_cast<std::size_t>(window)];
}

const plat::WindowLayout* growthWindow(int window) {
  const GrowthRow* row = rowFor(window);
  if (!row) return nullptr;
  auto& layout = registry().layouts[static_cast<std::size_t>(window)];
  if (!layout) layout = buildWindow(*row);
  return &*layout;
}

}  // namespace growth
