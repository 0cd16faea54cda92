#pragma once
// The faults a monkey run can be asked to plant (MONKEY_PLANT), named by the invariant each
// breaks: "level cap" writes LV 51 on the sheet at a level-up that went through, "WT" writes WT 0
// after any action that went through while the sheet exists. Each is written at the first such
// moment, and again at the same moment of every replay, so the shrunk replay still fails on it.
#include <optional>
#include <string_view>

#include "monkey.h"

namespace monkey {

// The plant of that name, or nothing when there is none.
std::optional<Plant> plantNamed(std::string_view name);

}  // namespace monkey
