#pragma once
// The class requirement gates of the male, female and dragon menus.
#include "platform/program.h"
#include "windows/window_numbers.h"

namespace classes {

// Disables the menu's gated buttons, then enables each whose minima the sheet's values meet.
// A menu without gates is left as it is.
void gateRefresh(plat::Program& p, int menu);

}  // namespace classes
