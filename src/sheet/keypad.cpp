#include <cmath>

#include "sheet/entry_window.h"
#include "sheet/value_text.h"

// The keypad (Form2): the user builds a whole number and "輸入" checks it against the range of
// the value being edited.
namespace entry {

using plat::ControlKind;
using plat::Program;
using plat::Window;

namespace {

// The keypad's keys.
void appendDigit(Window& w, int digit) {
  const double next = value_text::read(w.text("Label1")) * 10 + digit;
  // Past the range of a double the key does nothing rather than show a broken number.
  if (value_text::representable(next)) w.setText("Label1", value_text::write(next));
}

void Key1_Click(Program&, Window& w) { appendDigit(w, 1); }
void Key2_Click(Program&, Window& w) { appendDigit(w, 2); }
void Key3_Click(Program&, Window& w) { appendDigit(w, 3); }
void Key4_Click(Program&, Window& w) { appendDigit(w, 4); }
void Key5_Click(Program&, Window& w) { appendDigit(w, 5); }
void Key6_Click(Program&, Window& w) { appendDigit(w, 6); }
void Key7_Click(Program&, Window& w) { appendDigit(w, 7); }
void Key8_Click(Program&, Window& w) { appendDigit(w, 8); }
void Key9_Click(Program&, Window& w) { appendDigit(w, 9); }
void Key0_Click(Program&, Window& w) { appendDigit(w, 0); }

// "倒退" drops the last digit.
void Backspace_Click(Program&, Window& w) {
  w.setText("Label1", value_text::write(std::floor(value_text::read(w.text("Label1")) / 10)));
}

// "輸入": checks the number against the range of the value being edited.
void Enter_Click(Program& p, Window& w) {
  Window& entryWindow = p.form(kEntryWindow);
  const double selector = value_text::read(entryWindow.text("Text1"));
  const double v = value_text::read(w.text("Label1"));
  const EntryRow* row = rowFor(selector);
  // A selector that names no value still has the general range checked, and then does nothing.
  const std::optional<double> above = row ? row->above : 0.0;
  const double below = row ? row->below : 1000;
  if ((above && !(v > *above)) || !(v < below)) {
    p.message(row ? row->refusal : kGeneralRefusal);
    w.setText("Label1", "0");
    return;
  }
  if (!row) return;
  entryWindow.setText(sheet::labelOf(row->value), w.text("Label1"));
  endEditing(p);
}

// Closing the keypad from its frame abandons the edit; the value keeps its old text.
void Keypad_Close(Program& p, Window&) { endEditing(p); }

}  // namespace

const plat::WindowLayout& form2() {
  using K = ControlKind;
  // clang-format off
  static const plat::WindowLayout layout{
      2, "數字鍵", {4020, 2010, 1665, 3225},
      {
          {K::Label, "Label1", "0", {600, 240, 375, 255}},
          {K::Button, "Command1", "1", {120, 600, 495, 495}, Key1_Click},
          {K::Button, "Command2", "2", {600, 600, 495, 495}, Key2_Click},
          {K::Button, "Command3", "3", {1080, 600, 495, 495}, Key3_Click},
          {K::Button, "Command4", "4", {120, 1080, 495, 495}, Key4_Click},
          {K::Button, "Command5", "5", {600, 1080, 495, 495}, Key5_Click},
          {K::Button, "Command6", "6", {1080, 1080, 495, 495}, Key6_Click},
          {K::Button, "Command7", "7", {120, 1560, 495, 495}, Key7_Click},
          {K::Button, "Command8", "8", {600, 1560, 495, 495}, Key8_Click},
          {K::Button, "Command9", "9", {1080, 1560, 495, 495}, Key9_Click},
          {K::Button, "Command10", "0", {120, 2040, 495, 495}, Key0_Click},
          {K::Button, "Command11", "倒退", {600, 2040, 975, 495}, Backspace_Click},
          {K::Button, "Command12", "輸入", {120, 2520, 1455, 495}, Enter_Click},
      },
      nullptr, nullptr, Keypad_Close};
  // clang-format on
  return layout;
}

}  // namespace entry
