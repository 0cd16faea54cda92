#pragma once
// The five combat figures, the divisor table and the two windows that show them:
// the attack/defence window (Form56) and the figures panel (Form57).
#include <array>
#include <optional>

#include "platform/program.h"
#include "windows/window_numbers.h"

namespace combat {

inline constexpr int kClassCount = 44;

// The defence divisor of class number n (1 to 44): a decimal constant, so the double nearest it.
double defenceDivisor(int classNo);

// Figures 1 to 5 from the sheet's STR, VIT, INT, MEN and DEX; without a divisor figures 4
// and 5 are not divided.
std::array<double, 5> compute(plat::Program& p, std::optional<double> divisor);

// Writes the figures into the panel's labels, unclamped: the panel clamps them when activated.
// All five or none: a figure that is no finite number abandons the handler before any is written.
void writeFigures(plat::Program& p, const std::array<double, 5>& figures);

const plat::WindowLayout& form56();
const plat::WindowLayout& form57();

}  // namespace combat
