#include "sheet/entry_window.h"

#include <array>
#include <cmath>
#include <string>

#include "sheet/value_text.h"

namespace entry {

using plat::ControlKind;
using plat::Program;
using plat::Window;
using sheet::Value;

namespace {

constexpr std::string_view kRefuse999 = "請輸入1~999的數字";

// Top to bottom as the window shows them.
const std::array<EntryRow, 10> kRows{{
    {Value::LV, "Label15", "LV=", "1", "Command8", 8, 0.0, 51, "請輸入1~50的數字"},
    {Value::HP, "Label18", "HP=", "70", "Command10", 9, 0.0, 1000, kRefuse999},
    {Value::MP, "Label20", "MP=", "0", "Command11", 10, std::nullopt, 1000, "請輸入0~999的數字"},
    {Value::STR, "Label1", "STR=", "15", "Command1", 1, 0.0, 1000, kRefuse999},
    {Value::VIT, "Label2", "VIT=", "15", "Command2", 2, 0.0, 1000, kRefuse999},
    {Value::INT, "Label3", "INT=", "24", "Command3", 3, 0.0, 1000, kRefuse999},
    {Value::MEN, "Label4", "MEN=", "32", "Command4", 4, 0.0, 1000, kRefuse999},
    {Value::AGI, "Label5", "AGI=", "32", "Command5", 5, 0.0, 1000, kRefuse999},
    {Value::DEX, "Label6", "DEX=", "36", "Command6", 6, 0.0, 1000, kRefuse999},
    {Value::LUK, "Label7", "LUK=", "50", "Command7", 7, 0.0, 101, "請輸入1~100的數字"},
}};

// "下一步" copies the values in this order.
constexpr std::array<Value, 10> kCopyOrder = {Value::STR, Value::VIT, Value::INT, Value::MEN,
                                              Value::AGI, Value::DEX, Value::LUK, Value::LV,
                                              Value::HP,  Value::MP};

void setButtons(Window& w, bool on) {
  for (int n = 1; n <= 11; ++n) w.setEnabled("Command" + std::to_string(n), on);
}

// A "修改" button: the keypad always starts from "0", never from the value being edited.
void edit(Program& p, Window& w, int selector) {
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
void Command10_Click(Program& p, Window& w) { edit(p, w, 9); }
void Command11_Click(Program& p, Window& w) { edit(p, w, 10); }

// "下一步": fills the sheet and opens the way to the class menus.
void Command9_Click(Program& p, Window& w) {
  p.show(sheet::kSheetWindow);
  p.hide(kEntryWindow);
  for (Value v : kCopyOrder) sheet::writeText(p, v, w.text(sheet::labelOf(v)));
  sheet::wtRefresh(p, 0);
  p.form(sheet::kSheetWindow).setEnabled("Command19", true);
}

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
    p.message(row ? row->refusal : kRefuse999);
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

const EntryRow* rowFor(double selector) {
  for (const EntryRow& r : kRows)
    if (r.selector == selector) return &r;
  return nullptr;
}

void endEditing(Program& p) {
  setButtons(p.form(kEntryWindow), true);
  p.hide(kKeypad);
}

const plat::WindowLayout& form1() {
  static const plat::WindowLayout layout = [] {
    using K = ControlKind;
    constexpr std::array<plat::Handler, 10> kEditHandlers = {
        Command8_Click, Command10_Click, Command11_Click, Command1_Click, Command2_Click,
        Command3_Click, Command4_Click,  Command5_Click,  Command6_Click, Command7_Click};
    plat::WindowLayout s{1, "輸入參數", {2100, 2085, 1890, 4665}, {}};
    s.controls.push_back({K::Label, "Label17", "請輸入各項參數", {240, 240, 1455, 255}});
    // Ten rows, each 360 twips below the one before.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      const EntryRow& r = kRows[i];
      const int top = 480 + 360 * static_cast<int>(i);
      s.controls.push_back({K::Label, r.captionLabel, r.caption, {120, top, 495, 255}});
      s.controls.push_back({K::Label, sheet::labelOf(r.value), r.defaultText, {720, top, 375, 255}});
      s.controls.push_back({K::Button, r.editButton, "修改", {1200, top, 615, 255}, kEditHandlers[i]});
    }
    s.controls.push_back({K::Button, "Command9", "下一步", {120, 4080, 1695, 495}, Command9_Click});
    s.controls.push_back({K::TextBox, "Text1", "Text1", {360, 4200, 180, 270}, nullptr, -1, true});
    return s;
  }();
  return layout;
}

const plat::WindowLayout& form2() {
  using K = ControlKind;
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
  return layout;
}

}  // namespace entry
