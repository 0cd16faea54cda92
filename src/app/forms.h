#pragma once
// Every window of the program, by number.
#include "platform/program.h"

namespace app {

// The layout and handlers of window n, or nullptr where the program has no such window.
const plat::WindowLayout* formLayout(int n);

// A fresh run of the program, not yet started.
std::unique_ptr<plat::Program> newProgram();

}  // namespace app
