#pragma once
// The short words the row tables are written in, so that a row reads like a line of its table.
#include <optional>

#include "classes/gates.h"
#include "growth/growth_row.h"

namespace growth::row_terms {

inline constexpr auto g = gains;
inline constexpr std::nullopt_t none = std::nullopt;
inline constexpr auto change = SecondAction::ClassChange;
inline constexpr auto rebirth = SecondAction::Rebirth;
inline constexpr auto exact = RebirthHalving::Exact;
inline constexpr auto halfUp = RebirthHalving::HalfUp;
using classes::kDragonMenu;
using classes::kFemaleMenu;
using classes::kMaleMenu;

}  // namespace growth::row_terms
