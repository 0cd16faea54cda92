#pragma once
// What the program asks of the X server itself, beside Qt: where the program runs elsewhere
// (offscreen, say) there is no X connection and no window manager.
#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace plat::qt {

// The application's connection to the X server, or nullptr.
xcb_connection_t* xConnection();

// A window manager runs on the display: it gives the program's windows the keyboard. Where none
// does, the program gives it itself (Qt then sets the X input focus when asked to activate).
bool windowManagerRuns();

// The window that has the X server's input focus, the keyboard's: 0 for none, 1 for the window
// under the pointer (PointerRoot); nothing where there is no X connection. Asked of the server:
// Qt learns of a change only when the server's report of it comes in.
std::optional<std::uint32_t> inputFocus();

// The key of that X key code is a modifier (Shift, Control, Alt, …).
bool isModifierKey(std::uint8_t code);

}  // namespace plat::qt
