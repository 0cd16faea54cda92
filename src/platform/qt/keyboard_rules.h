#pragma once
// Where the keyboard goes when a window goes, what a window left with nothing to answer waits
// on, and which presses bring back a window the program waits on: the host's decisions over
// plain numbers, free of Qt and of the X server.
#include <cstdint>
#include <span>

namespace plat::qt {

// A window that the window system reported active, as it stands now.
struct Reported {
  int number = 0;
  bool shown = false;      // the program shows it and its widget is on the screen
  bool minimised = false;  // the user has minimised it
};

// The window the user came to `leaving` from: the latest reported (`recent`, the latest last)
// that is still on the screen and not minimised, other than `leaving`; 0 when there is none.
int cameFrom(int leaving, std::span<const Reported> recent);

// The window that the cause under way leaves in front once `hidden` has gone. `front`: the one it
// brings to the front so far (0: none). Hiding the window that has the keyboard hands the
// keyboard to the window the user came from, unless the cause brings another to the front;
// hiding any other window changes nothing.
int frontAfterHiding(int hidden, bool hadKeyboard, int front, std::span<const Reported> recent);

// What window `n` waits on once the cause that touched its controls has ended: when none of them
// answers the user any more, the window the cause brought to the front (`front`, 0: none), never
// itself; otherwise what it waited on before (`before`).
int waitsOn(int n, bool answers, int front, int before);

// A press in a window that waits: a mouse button (by its X number) or a key.
struct Press {
  enum class Kind { Button, Key } kind = Kind::Button;
  std::uint32_t code = 0;  // the X button number, or the key code
  bool modifier = false;   // a key: Shift, Control, Alt and the like
};

// The press brings back what the window waits on. The wheel (buttons 4 to 7) only scrolls, and
// a modifier pressed alone (the Alt of Alt+Tab) is meant for the window manager more often than
// for the window.
bool bringsBack(const Press& press);

}  // namespace plat::qt
