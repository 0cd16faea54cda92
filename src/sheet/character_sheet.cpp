/*
 * Keeps the character's values as number texts in the labels of window 3 and lets the rest of the
 * program read and write them by Value. kLabels ties each Value to its label's name, and indexOf
 * turns those names into control indices of the form3 layout once. read and write convert through
 * value_text on the way. The +1 and -1 buttons change one value in place. The 職業 button opens the
 * class-group menu and then disables itself until the entry window's 下一步 enables it again.
 */
#include "sheet/character_sheet.h"

#include <array>

#include "sheet/value_text.h"

namespace sheet {

using plat::ControlKind;
using plat::Program;
using plat::Window;

namespace {

// Pairs a value with the name of the sheet label that shows it.
struct ValueLabel {
  Value value;
  std::string_view label;
};

// Counts the values by relying on LUK being the enum's last member: LUK is 10, so kValues is 11.
constexpr std::size_t kValues = static_cast<std::size_t>(Value::LUK) + 1;

// The label of each value, at the value's place.
constexpr std::array<ValueLabel, kValues> kLabels = {{
    {Value::LV, "Label16"},
    {Value::WT, "Label23"},
    {Value::HP, "Label19"},
    {Value::MP, "Label21"},
    {Value::STR, "Label8"},
    {Value::VIT, "Label9"},
    {Value::INT, "Label10"},
    {Value::MEN, "Label11"},
    {Value::AGI, "Label12"},
    {Value::DEX, "Label13"},
    {Value::LUK, "Label14"},
}};

// Runs at compile time through the static_assert below, so reordering kLabels or the enum stops
// the build instead of pointing labelOf and indexOf at the wrong label.
constexpr bool eachAtItsValue() {
  for (std::size_t i = 0; i < kLabels.size(); ++i)
    if (static_cast<std::size_t>(kLabels[i].value) != i) return false;
  return true;
}
static_assert(eachAtItsValue(), "kLabels must list every value in the order of enum Value");

// The sheet's controls' indices, looked up once: the level-up reads and writes them often.
int indexOf(Value v) {
  // Built on the first call only, from positions in form3's control list. Later calls reuse the
  // array.
  static const auto indices = [] {
    std::array<int, kValues> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = form3().indexOf(kLabels[i].label);
    return a;
  }();
  // Indexed by the enum's number. For example, Value::HP is 2, so this gives Label19's index.
  return indices[static_cast<std::size_t>(v)];
}

int classNoIndex() {
  static const int i = form3().indexOf("Text1");
  return i;
}

// Applies no cap. read throws NotANumber when the label holds no number, and that ends the click.
void addOne(Program& p, Value v) { write(p, v, read(p, v) + 1); }

// The layout gives LV, WT and AGI no +1 button, so there are no handlers for them.
void Command1_Click(Program& p, Window&) { addOne(p, Value::HP); }
void Command2_Click(Program& p, Window&) { addOne(p, Value::MP); }
void Command3_Click(Program& p, Window&) { addOne(p, Value::STR); }
void Command4_Click(Program& p, Window&) { addOne(p, Value::VIT); }
void Command5_Click(Program& p, Window&) { addOne(p, Value::INT); }
void Command6_Click(Program& p, Window&) { addOne(p, Value::MEN); }
void Command8_Click(Program& p, Window&) { addOne(p, Value::DEX); }
void Command9_Click(Program& p, Window&) { addOne(p, Value::LUK); }
// The only -1 button. It lowers LUK with no lower bound.
void Command18_Click(Program& p, Window&) { write(p, Value::LUK, read(p, Value::LUK) - 1); }

// "職業": the class-group menu is offered once per filling of the sheet.
void Command19_Click(Program& p, Window& w) {
  p.show(classes::kClassGroupMenu);
  // Disabled after the menu is shown, so the menu is offered once per filling of the sheet. The
  // entry window's 下一步 enables the button again.
  w.setEnabled("Command19", false);
}

}  // namespace

// Safe to index by the enum's number because the static_assert checks that kLabels lists the
// values in enum order.
std::string_view labelOf(Value v) { return kLabels[static_cast<std::size_t>(v)].label; }

double read(Program& p, Value v) { return value_text::read(p.form(kSheetWindow).text(indexOf(v))); }

// value_text::write gives the text: 70.0 becomes "70" and 37.5 becomes "37.5". NaN or infinity
// throws NotANumber.
void write(Program& p, Value v, double number) { writeText(p, v, value_text::write(number)); }

// Stores the text as given, without checking it. A later read of a non-number throws.
void writeText(Program& p, Value v, std::string_view text) {
  p.form(kSheetWindow).setText(indexOf(v), text);
}

std::string_view classNoText(Program& p) { return p.form(kSheetWindow).text(classNoIndex()); }

void writeClassNo(Program& p, int classNo) {
  p.form(kSheetWindow).setText(classNoIndex(), value_text::write(classNo));
}

void wtRefresh(Program& p, int offset) {
  // WT is written first and then reread for the floor. For example, AGI 32 with offset 0 gives
  // 518, and AGI 560 with offset 5 first writes "-5".
  write(p, Value::WT, 550 - read(p, Value::AGI) + offset);
  // A WT below 1 is replaced by the text "1", so the -5 above ends as "1".
  if (read(p, Value::WT) < 1) writeText(p, Value::WT, "1");
}

// Built once. The order of this list fixes the indices that indexOf and classNoIndex cache, and
// LV, WT and AGI have no buttons.
const plat::WindowLayout& form3() {
  using K = ControlKind;
  // clang-format off
  static const plat::WindowLayout layout{
      3, "人物資料", {2040, 2055, 2115, 4080},
      {
          // kind, name, caption, {Left, Top, Width, Height}, click, tab index
          {K::Button, "Command19", "職業", {1200, 120, 855, 615}, Command19_Click, 0},
          {K::TextBox, "Text1", "Text1", {1560, 360, 150, 285}, nullptr, -1, true},
          {K::Label, "Label15", "LV=", {120, 120, 495, 255}},
          {K::Label, "Label16", "", {720, 120, 375, 255}},
          {K::Label, "Label22", "WT=", {120, 480, 495, 255}},
          {K::Label, "Label23", "", {720, 480, 375, 255}},
          {K::Label, "Label18", "HP=", {120, 840, 495, 255}},
          {K::Label, "Label19", "", {720, 840, 375, 255}},
          {K::Button, "Command1", "+1", {1200, 840, 375, 255}, Command1_Click},
          {K::Label, "Label20", "MP=", {120, 1200, 495, 255}},
          {K::Label, "Label21", "", {720, 1200, 375, 255}},
          {K::Button, "Command2", "+1", {1200, 1200, 375, 255}, Command2_Click},
          {K::Label, "Label1", "STR=", {120, 1560, 495, 255}},
          {K::Label, "Label8", "", {720, 1560, 375, 255}},
          {K::Button, "Command3", "+1", {1200, 1560, 375, 255}, Command3_Click},
          {K::Label, "Label2", "VIT=", {120, 1920, 495, 255}},
          {K::Label, "Label9", "", {720, 1920, 375, 255}},
          {K::Button, "Command4", "+1", {1200, 1920, 375, 255}, Command4_Click},
          {K::Label, "Label3", "INT=", {120, 2280, 495, 255}},
          {K::Label, "Label10", "", {720, 2280, 375, 255}},
          {K::Button, "Command5", "+1", {1200, 2280, 375, 255}, Command5_Click},
          {K::Label, "Label4", "MEN=", {120, 2640, 495, 255}},
          {K::Label, "Label11", "", {720, 2640, 375, 255}},
          {K::Button, "Command6", "+1", {1200, 2640, 375, 255}, Command6_Click},
          {K::Label, "Label5", "AGI=", {120, 3000, 495, 255}},
          {K::Label, "Label12", "", {720, 3000, 375, 255}},
          {K::Label, "Label6", "DEX=", {120, 3360, 495, 255}},
          {K::Label, "Label13", "", {720, 3360, 375, 255}},
          {K::Button, "Command8", "+1", {1200, 3360, 375, 255}, Command8_Click},
          {K::Label, "Label7", "LUK=", {120, 3720, 495, 255}},
          {K::Label, "Label14", "", {720, 3720, 375, 255}},
          {K::Button, "Command9", "+1", {1200, 3720, 375, 255}, Command9_Click},
          {K::Button, "Command18", "-1", {1680, 3720, 375, 255}, Command18_Click},
      },
      // The sheet is the character's one store: a frame close must not take it off the screen.
      nullptr, nullptr, plat::stayOpen};
  // clang-format on
  return layout;
}

}  // namespace sheet
