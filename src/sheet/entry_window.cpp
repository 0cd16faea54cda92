/*
 * Builds the entry window (window 1) from kRows: each row gets a caption, a label holding the
 * starting text and a 修改 button. 修改 writes the row's selector into Text1, shows the keypad reset
 * to "0" and disables the eleven buttons. The keypad's 輸入 finds the row with rowFor, checks the
 * range, writes the label and calls endEditing. 下一步 copies the ten texts onto the sheet, derives
 * WT and enables 職業.
 */
#include "sheet/entry_window.h"

#include <array>
#include <string>

#include "sheet/value_text.h"

namespace entry {

using plat::ControlKind;
using plat::Program;
using plat::Window;
using sheet::Value;

namespace {

// Top to bottom as the window shows them.
// clang-format off
const std::array<EntryRow, 10> kRows{{
    {Value::LV, "Label15", "LV=", "1", "Command8", 8, 0.0, 51, "請輸入1~50的數字"},
    {Value::HP, "Label18", "HP=", "70", "Command10", 9, 0.0, 1000, kGeneralRefusal},
    {Value::MP, "Label20", "MP=", "0", "Command11", 10, std::nullopt, 1000, "請輸入0~999的數字"},
    {Value::STR, "Label1", "STR=", "15", "Command1", 1, 0.0, 1000, kGeneralRefusal},
    {Value::VIT, "Label2", "VIT=", "15", "Command2", 2, 0.0, 1000, kGeneralRefusal},
    {Value::INT, "Label3", "INT=", "24", "Command3", 3, 0.0, 1000, kGeneralRefusal},
    {Value::MEN, "Label4", "MEN=", "32", "Command4", 4, 0.0, 1000, kGeneralRefusal},
    {Value::AGI, "Label5", "AGI=", "32", "Command5", 5, 0.0, 1000, kGeneralRefusal},
    {Value::DEX, "Label6", "DEX=", "36", "Command6", 6, 0.0, 1000, kGeneralRefusal},
    {Value::LUK, "Label7", "LUK=", "50", "Command7", 7, 0.0, 101, "請輸入1~100的數字"},
}};
// clang-format on

// "下一步" copies the values in this order.
constexpr std::array<Value, 10> kCopyOrder = {Value::STR, Value::VIT, Value::INT, Value::MEN,
                                              Value::AGI, Value::DEX, Value::LUK, Value::LV,
                                              Value::HP,  Value::MP};

// Command1 to Command11 are the ten 修改 buttons plus 下一步 (Command9). Disabling them stops another
// 修改 from overwriting Text1 while the keypad is open.
void setButtons(Window& w, bool on) {
  for (int n = 1; n <= 11; ++n) w.setEnabled("Command" + std::to_string(n), on);
}

// A "修改" button: the keypad always starts from "0", never from the value being edited.
void edit(Program& p, Window& w, int selector) {
  // Text1 carries the selector to the keypad's 輸入, which reads it back. For example, Command10
  // (HP) writes "9".
  w.setText("Text1", value_text::write(selector));
  p.show(kKeypad);
  p.form(kKeypad).setText("Label1", "0");
  setButtons(w, false);
}

void Command1_Click(Program& p, Window& w) { edit(p, w, 1); }
void Command2_Click(Program& p, Window& w) { edit(p, w, 2); }
void Command3_Click(Program& p, Window& w) { edit(p, w, 3); }
void Command4_Click(Program& p, Window& w) { edit(p, w, 4); }
void Command5_Click(Program& p, Window& w) { edit(p, w, 5); }
void Command6_Click(Program& p, Window& w) { edit(p, w, 6); }
void Command7_Click(Program& p, Window& w) { edit(p, w, 7); }
void Command8_Click(Program& p, Window& w) { edit(p, w, 8); }
// Selectors follow kRows, not button numbers: Command8 is LV with selector 8, Command10 is HP with
// 9 and Command11 is MP with 10.
void Command10_Click(Program& p, Window& w) { edit(p, w, 9); }
void Command11_Click(Program& p, Window& w) { edit(p, w, 10); }

// "下一步": fills the sheet and opens the way to the class menus.
void Command9_Click(Program& p, Window& w) {
  p.show(sheet::kSheetWindow);
  p.hide(kEntryWindow);
  // Copies each text verbatim, without parsing it. WT is not an entry row, so it is derived next.
  for (Value v : kCopyOrder) sheet::writeText(p, v, w.text(sheet::labelOf(v)));
  // Runs after AGI has been copied. The default AGI of 32 gives WT 518.
  sheet::wtRefresh(p, 0);
  // Re-enables 職業, which its own click disables.
  p.form(sheet::kSheetWindow).setEnabled("Command19", true);
}

}  // namespace

// Compares a double with the int selector exactly, so 0, 11 or 9.5 give nullptr.
const EntryRow* rowFor(double selector) {
  for (const EntryRow& r : kRows)
    if (r.selector == selector) return &r;
  return nullptr;
}

// Called from the keypad's 輸入 after a value is accepted and from the keypad's frame close.
void endEditing(Program& p) {
  setButtons(p.form(kEntryWindow), true);
  p.hide(kKeypad);
}

const plat::WindowLayout& form1() {
  static const plat::WindowLayout layout = [] {
    using K = ControlKind;
    // Listed in kRows order, so handler i belongs to row i. Reorder both together.
    constexpr std::array<plat::Handler, 10> kEditHandlers = {
        Command8_Click, Command10_Click, Command11_Click, Command1_Click, Command2_Click,
        Command3_Click, Command4_Click,  Command5_Click,  Command6_Click, Command7_Click};
    plat::WindowLayout s{1, "輸入參數", {2100, 2085, 1890, 4665}, {}};
    s.controls.push_back({K::Label, "Label17", "請輸入各項參數", {240, 240, 1455, 255}});
    // Ten rows, each 360 twips below the one before.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      const EntryRow& r = kRows[i];
      // Row 0 sits at 480 and row 9 at 3720, above 下一步 at 4080.
      const int top = 480 + 360 * static_cast<int>(i);
      s.controls.push_back({K::Label, r.captionLabel, r.caption, {120, top, 495, 255}});
      // Named by labelOf, the same name the sheet uses, which lets 下一步 copy with
      // w.text(labelOf(v)).
      s.controls.push_back(
          {K::Label, sheet::labelOf(r.value), r.defaultText, {720, top, 375, 255}});
      s.controls.push_back(
          {K::Button, r.editButton, "修改", {1200, top, 615, 255}, kEditHandlers[i]});
    }
    s.controls.push_back({K::Button, "Command9", "下一步", {120, 4080, 1695, 495}, Command9_Click});
    // Holds the selector of the row being edited.
    s.controls.push_back({K::TextBox, "Text1", "Text1", {360, 4200, 180, 270}, nullptr, -1, true});
    return s;
  }();
  return layout;
}

}  // namespace entry
