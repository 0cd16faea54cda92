#pragma once
// The start window (Form58), the home window of the whole run.
#include "platform/program.h"
#include "windows/window_numbers.h"

namespace app {

inline constexpr std::string_view kProgramTitle = "人物成長模擬器";
inline constexpr std::string_view kProgramIcon = "icon";  // every window carries it

const plat::WindowLayout& form58();

}  // namespace app
