#include "app/start_window.h"

#include "sheet/entry_window.h"

namespace app {

using plat::ControlKind;
using plat::Program;
using plat::Window;

namespace {

// "重新開始": the entry window with the values last entered; every other window but this one
// hidden, which creates them all the first time. Nothing is reset.
void Command1_Click(Program& p, Window&) {
  p.show(entry::kEntryWindow);
  for (int n = 1; n < Program::kMaxWindows; ++n)
    if (n != entry::kEntryWindow && n != kStartWindow && p.defined(n)) p.hide(n);
  // A restart in the middle of an edit would otherwise leave the entry window's buttons dead.
  entry::endEditing(p);
}

// "結束", and closing the home window from its frame, end the program at once.
void Command2_Click(Program& p, Window&) { p.end(); }

}  // namespace

const plat::WindowLayout& form58() {
  using K = ControlKind;
  // clang-format off
  static const plat::WindowLayout layout{
      58, kProgramTitle, {2010, 735, 4710, 1515},
      {
          {K::Label, "Label1", "這是小弟興趣做的 , 人物成長模擬器", {120, 120, 2895, 255}},
          {K::Label, "Label2", "若有任何意見或問題請寄信到", {120, 360, 2415, 255}},
          {K::TextBox, "Text1", "growth@example.org", {120, 600, 2175, 285}, nullptr, 2},
          {K::Button, "Command1", "重新開始", {3360, 120, 1215, 975}, Command1_Click, 0},
          {K::Button, "Command2", "結束", {2040, 1080, 1335, 255}, Command2_Click, 1},
      },
      nullptr, nullptr, Command2_Click};
  // clang-format on
  return layout;
}

}  // namespace app
