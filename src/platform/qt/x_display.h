#pragma once
// What the program asks of the X server itself, beside Qt: where the program runs elsewhere
// (offscreen, say) there is no X connection and no window manager.
#include <cstdint>

struct xcb_connection_t;

namespace plat::qt {

// The application's connection to the X server, or nullptr.
xcb_connection_t* xConnection();

// A window manager runs on the display: it gives the program's windows the keyboard. Where none
// does, the program gives it itself (Qt then sets the X input focus when asked to activate).
bool windowManagerRuns();

// The key of that X key code is a modifier (Shift, Control, Alt, …).
bool isModifierKey(std::uint8_t code);

}  // namespace plat::qt
