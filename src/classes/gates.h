#pragma once
// The class requirement gates of the male, female and dragon menus.
#include "platform/program.h"

namespace classes {

inline constexpr int kMaleMenu = 5;
inline constexpr int kFemaleMenu = 6;
inline constexpr int kDragonMenu = 7;
inline constexpr int kOtherMenu = 8;

// Disables the menu's gated buttons, then enables each whose minima the sheet's values meet.
// A menu without gates is left as it is.
void gateRefresh(plat::Program& p, int menu);

}  // namespace classes
