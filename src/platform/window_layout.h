#pragma once
// The static description of a window: its place, its controls and its handlers.
#include <string_view>
#include <vector>

namespace plat {

class Program;
class Window;

// Every handler of the program has this shape: it works only through the windows.
using Handler = void (*)(Program&, Window&);

enum class ControlKind { Label, TextBox, Button, ComboBox, Picture };

// Positions and sizes are in twips. A front end shows them at this many twips to the pixel of a
// 96-dpi screen, and leaves denser screens to its own scaling.
inline constexpr int kTwipsPerPixel = 15;

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// One line of a window's layout table.
struct ControlLayout {
  ControlKind kind;
  std::string_view name;
  std::string_view text;  // caption or default text; for a picture, its image's name
  Rect rect;
  Handler click = nullptr;
  int tabIndex = -1;    // -1: after the explicitly ordered controls, in table order
  bool behind = false;  // drawn behind the controls it overlaps (a hidden holder box)
};

struct WindowLayout {
  int number = 0;
  std::string_view title;
  Rect client;
  std::vector<ControlLayout> controls;
  Handler load = nullptr;      // runs once, when the window is created
  Handler activate = nullptr;  // runs when the window becomes the active one
  Handler close = nullptr;     // the user closes it from its frame; default: hide
  // What the window's handlers work with besides the windows, for a window built from data
  // (a growth window's row): handed to every handler through Window::context().
  const void* context = nullptr;

  int indexOf(std::string_view name) const;  // -1 when the window has no such control
  // The controls the keyboard reaches, first to last: the designed order (tabIndex), then the
  // rest in table order.
  std::vector<int> tabOrder() const;
};

// The close handler of a window that its frame must not take away (it holds the way on): the
// close does nothing.
void stayOpen(Program&, Window&);

// A close from the frame does nothing to this window: its frame offers no close box.
inline bool ignoresClose(const WindowLayout& layout) { return layout.close == stayOpen; }

// Text boxes, buttons and lists take the keyboard focus; labels, pictures and holder boxes don't.
bool takesFocus(const ControlLayout& c);

// How near to the window's left and right edges a one-line label's text may spread (rowRoom).
inline constexpr int kRowMarginTwips = 120;
// The air a text keeps to its neighbours and to the window's edges: a pixel.
inline constexpr int kAirTwips = kTwipsPerPixel;

// Where the text of control i, a one-line label, may go: short of the nearest controls on its left
// and its right, and of the window's edges, by kAirTwips; a label whose box reaches nearer to one
// of them (or over it) has its box cut short there. A text wider than its box may spread as far on
// both sides of the box's centre as that leaves, but no nearer to the window's edges than
// kRowMarginTwips. Its height is the box's, cut short likewise of a control that the box reaches
// over above or below; where that control is another label, each keeps to its side of the middle
// between the two boxes. On the label's row: every control over the middle of the label's height,
// or with its own middle within it. A label over a control across its whole width has no room
// beyond its own box.
Rect rowRoom(const WindowLayout& layout, int i);

}  // namespace plat
