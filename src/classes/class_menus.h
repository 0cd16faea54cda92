#pragma once
// The class-group menu (Form4) and the four class menus (Form5 to Form8).
#include "platform/program.h"
#include "windows/window_numbers.h"

namespace classes {

const plat::WindowLayout& form4();
// menu is 5 (male), 6 (female), 7 (dragons) or 8 (other creatures).
const plat::WindowLayout& classMenu(int menu);

}  // namespace classes
