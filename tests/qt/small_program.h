#pragma once
// A small program of its own for the Qt tests: window 1 has a list that a button fills while it
// is shown, and a button that opens windows 2 and 3 one after the other; those count their
// activations.
#include <string>

#include "platform/program.h"
#include "platform/window_layout.h"

namespace small {

inline void fill(plat::Program&, plat::Window& w) {
  for (const char* item : {"Random", "10", "1"}) w.addItem(w.index("Combo1"), item);
}
inline void write(plat::Program&, plat::Window& w) { w.setText("Combo1", "9"); }
inline void openBoth(plat::Program& p, plat::Window&) {
  p.show(2);
  p.show(3);
}
inline void hideSelf(plat::Program& p, plat::Window& w) { p.hide(w.number()); }
inline void count(plat::Program&, plat::Window& w) {
  w.setText("Label1", std::to_string(std::stoi(w.text("Label1")) + 1));
}

inline const plat::WindowLayout* catalog(int n) {
  using K = plat::ControlKind;
  static const plat::WindowLayout list{
      1,
      "list",
      {1500, 1500, 4500, 1200},
      {
          {K::Label, "Label1", "gain", {120, 120, 1000, 255}},
          {K::ComboBox, "Combo1", "", {120, 480, 1500, 315}},
          {K::Button, "Command1", "fill", {1800, 480, 800, 315}, fill},
          {K::Button, "Command2", "set", {2700, 480, 800, 315}, write},
          {K::Button, "Command3", "open", {3600, 480, 800, 315}, openBoth},
      }};
  static const plat::WindowLayout second{
      2,       "second", {1500, 3000, 1500, 600}, {{K::Label, "Label1", "0", {120, 120, 600, 255}}},
      nullptr, count};
  static const plat::WindowLayout third{
      3,
      "third",
      {3000, 3000, 1500, 600},
      {{K::Label, "Label1", "0", {120, 120, 600, 255}},
       {K::Button, "Command1", "hide", {720, 120, 600, 255}, hideSelf}},
      nullptr,
      count};
  switch (n) {
    case 1:
      return &list;
    case 2:
      return &second;
    case 3:
      return &third;
    default:
      return nullptr;
  }
}

}  // namespace small
