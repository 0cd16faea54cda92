#include "growth/growth_window.h"

#include <cmath>

#include "classes/class_table.h"
#include "classes/gates.h"
#include "combat/combat_figures.h"
#include "growth/rows/rows.h"
#include "sheet/character_sheet.h"
#include "sheet/value_text.h"

namespace growth {

using plat::ControlKind;
using plat::Program;
using plat::Window;
using sheet::Value;

namespace {

constexpr std::array<Value, kGrownCount> kGrownValues = {
    Value::HP, Value::MP, Value::STR, Value::VIT, Value::INT, Value::MEN, Value::AGI, Value::DEX};
constexpr std::array<std::string_view, kGrownCount> kLists = {
    "Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "Combo7", "Combo8"};
constexpr std::array<std::string_view, kGrownCount> kListLabels = {
    "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"};
constexpr std::array<std::string_view, kGrownCount> kListCaptions = {
    "HP+", "MP+", "STR+", "VIT+", "INT+", "MEN+", "AGI+", "DEX+"};
constexpr std::array<std::string_view, 4> kImages = {"Image1", "Image2", "Image3", "Image4"};

// Lists stand in two columns: HP to INT on the left, MEN to DEX on the right.
plat::Rect labelRect(int i) {
  return i < 5 ? plat::Rect{480, 120 + 360 * i, 495, 255}
               : plat::Rect{2280, 120 + 360 * (i - 5), 495, 255};
}
plat::Rect listRect(int i) {
  return i < 5 ? plat::Rect{960, 120 + 360 * i, 1095, 315}
               : plat::Rect{2760, 120 + 360 * (i - 5), 1095, 315};
}

// Each list's control index in a window, looked up once per window: the level-up is hot.
struct ListIndices {
  std::array<int, kGrownCount> list{};
};

const ListIndices& listIndices(const Window& w) {
  static std::array<std::optional<ListIndices>, plat::Program::kMaxWindows> cache;
  auto& slot = cache[static_cast<std::size_t>(w.number())];
  if (!slot) {
    ListIndices li;
    for (int i = 0; i < kGrownCount; ++i) li.list[i] = w.layout().indexOf(kLists[i]);
    slot = li;
  }
  return *slot;
}

// Fills each list that the window has with its four items, once, when the window is created.
void Form_Load(Program&, Window& w) {
  const GrowthRow& row = *rowFor(w.number());
  const ListIndices& li = listIndices(w);
  for (int i = 0; i < kGrownCount; ++i)
    if (row.gains[i])
      for (std::string_view item : row.gains[i]->items) w.addItem(li.list[i], item);
}

// One gain block: the list's text decides, compared exactly as text.
void grow(Program& p, const GainRange& range, const std::string& listText, Value value) {
  double gain = 0;
  if (listText == "Random") {
    const float r = p.random().next();
    gain = std::floor(static_cast<double>(r) * 3) + range.randomBase;
  } else {
    const GainMatch* match = nullptr;
    for (const GainMatch& m : range.matches)
      if (listText == m.text) {
        match = &m;
        break;
      }
    if (!match) return;  // no gain, and no cap test either
    gain = match->gain;
  }
  sheet::write(p, value, sheet::read(p, value) + gain);
  if (sheet::read(p, value) > sheet::kValueCap) sheet::write(p, value, sheet::kValueCap);
}

// "LV UP".
void Command1_Click(Program& p, Window& w) {
  const GrowthRow& row = *rowFor(w.number());
  // The raised level is written first, so the sheet shows 51 while the cap message is open.
  sheet::write(p, Value::LV, sheet::read(p, Value::LV) + 1);
  if (sheet::read(p, Value::LV) > sheet::kLevelCap) {
    p.message("等級上限");
    sheet::write(p, Value::LV, sheet::kLevelCap);
  } else {
    const ListIndices& li = listIndices(w);
    for (int i = 0; i < kGrownCount; ++i)
      if (row.gains[i]) grow(p, *row.gains[i], w.text(li.list[i]), kGrownValues[i]);
  }
  sheet::wtRefresh(p, row.wtOffset);
  combat::writeFigures(p, combat::compute(p, row.divisor));
  p.show(combat::kFiguresPanel);
}

// "轉職": back to the class menu with its gates applied anew; the values stay, WT loses k.
void classChange(Program& p, Window& w, const GrowthRow& row) {
  sheet::wtRefresh(p, -row.wtOffset);
  classes::gateRefresh(p, row.menu);
  p.show(row.menu);
  p.hide(w.number());
  p.hide(combat::kAttackDefenceWindow);
  p.hide(combat::kFiguresPanel);
}

void Command2_Click(Program& p, Window& w) {
  const GrowthRow& row = *rowFor(w.number());
  if (row.action == SecondAction::ClassChange) classChange(p, w, row);
}

}  // namespace

plat::WindowLayout buildWindow(const GrowthRow& row) {
  // A frame close would strand the character: the window stays.
  plat::WindowLayout s{row.window, row.caption, row.client, {}, Form_Load, nullptr, plat::stayOpen};
  const classes::ClassButton* button = classes::buttonOpening(row.window);
  if (button) {
    // The same picture(s) as beside the class button, from the window's corner.
    for (std::size_t k = 0; k < button->pictures.size() && !button->pictures[k].control.empty();
         ++k) {
      const classes::Picture& pic = button->pictures[k];
      const int dx = pic.left - button->pictures[0].left;
      const int dy = pic.top - button->pictures[0].top;
      s.controls.push_back(
          {ControlKind::Picture, kImages[k], pic.image, pic.rectAt(120 + dx, 120 + dy)});
    }
  }
  auto tabOf = [&](std::string_view name) {
    for (std::size_t i = 0; i < row.focus.size(); ++i)
      if (row.focus[i] == name) return static_cast<int>(i);
    return -1;
  };
  for (int i = 0; i < kGrownCount; ++i) {
    if (!row.gains[i]) continue;
    s.controls.push_back({ControlKind::Label, kListLabels[i], kListCaptions[i], labelRect(i)});
    s.controls.push_back(
        {ControlKind::ComboBox, kLists[i], "Random", listRect(i), nullptr, tabOf(kLists[i])});
  }
  s.controls.push_back({ControlKind::Button,
                        "Command1",
                        "LV UP",
                        {2280, 1200, 1575, 255},
                        Command1_Click,
                        tabOf("Command1")});
  if (row.action != SecondAction::None) {
    const std::string_view caption = row.action == SecondAction::Rebirth ? "重生" : "轉職";
    s.controls.push_back({ControlKind::Button,
                          "Command2",
                          caption,
                          {2280, 1560, 1575, 255},
                          Command2_Click,
                          tabOf("Command2")});
  }
  return s;
}

}  // namespace growth
