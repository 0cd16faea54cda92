#pragma once
// The entry window (Form1) and its keypad (Form2): the character's ten starting values.
#include <optional>
#include <string_view>

#include "platform/program.h"
#include "sheet/character_sheet.h"
#include "windows/window_numbers.h"

namespace entry {

// The range message of the stats, also for a selector that names no value.
inline constexpr std::string_view kGeneralRefusal = "請輸入1~999的數字";

// One value of the entry window: where it stands, which keypad selector edits it, and the
// open interval that "輸入" accepts.
struct EntryRow {
  sheet::Value value;
  std::string_view captionLabel;
  std::string_view caption;
  std::string_view defaultText;
  std::string_view editButton;
  int selector;
  std::optional<double> above;  // accepted when v > above (none: no lower test)
  double below;                 // and v < below
  std::string_view refusal;
};

// The row that a selector names, or nullptr.
const EntryRow* rowFor(double selector);

// Back to the idle state: the keypad hidden, the entry window's eleven buttons enabled.
void endEditing(plat::Program& p);

const plat::WindowLayout& form1();
const plat::WindowLayout& form2();

}  // namespace entry
