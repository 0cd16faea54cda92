#include "growth/growth_window.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "classes/class_table.h"
#include "classes/gates.h"
#include "combat/combat_figures.h"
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
constexpr int kLeftColumnRows = 5;  // HP to INT; MEN to DEX stand in the right column

const GrowthWindow& of(const Window& w) { return w.context<GrowthWindow>(); }

// Fills each list that the window has with its four items, once, when the window is created.
void Form_Load(Program&, Window& w) {
  const GrowthWindow& g = of(w);
  for (int i = 0; i < kGrownCount; ++i)
    if (g.row.gains[i])
      for (std::string_view item : g.row.gains[i]->items) w.addItem(g.lists[i], item);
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
  const GrowthWindow& g = of(w);
  // The raised level is written first, so the sheet shows 51 while the cap message is open.
  sheet::write(p, Value::LV, sheet::read(p, Value::LV) + 1);
  if (sheet::read(p, Value::LV) > sheet::kLevelCap) {
    p.message("等級上限");
    sheet::write(p, Value::LV, sheet::kLevelCap);
  } else {
    for (int i = 0; i < kGrownCount; ++i)
      if (g.row.gains[i]) grow(p, *g.row.gains[i], w.text(g.lists[i]), kGrownValues[i]);
  }
  sheet::wtRefresh(p, g.row.wtOffset);
  combat::writeFigures(p, combat::compute(p, g.row.divisor));
  p.show(combat::kFiguresPanel);
}

double halve(double x, RebirthHalving halving) {
  // The 0.5 is added after the division, so 37.5 gives Int(19.25) = 19.
  return halving == RebirthHalving::Exact ? x / 2 : std::floor(x / 2 + 0.5);
}

// "轉職" and "重生": back to the class menu with its gates applied anew, WT losing k. A rebirth
// also sets the level back to 1 first and halves HP, then MP, before the gates read them; MP is
// halved also where the window never grows it.
void Command2_Click(Program& p, Window& w) {
  const GrowthRow& row = of(w).row;
  if (row.action == SecondAction::None) return;
  const bool rebirth = row.action == SecondAction::Rebirth;
  if (!row.warning.empty()) p.message(row.warning);
  if (rebirth) sheet::write(p, Value::LV, 1);
  sheet::wtRefresh(p, -row.wtOffset);
  if (rebirth)
    for (Value v : {Value::HP, Value::MP})
      sheet::write(p, v, halve(sheet::read(p, v), row.halving));
  classes::gateRefresh(p, row.menu);
  p.show(row.menu);
  p.hide(w.number());
  p.hide(combat::kAttackDefenceWindow);
  p.hide(combat::kFiguresPanel);
}

int pictureNumber(const classes::Picture& pic) {
  int n = 0;
  const std::string_view name = pic.control.substr(std::string_view("Image").size());
  std::from_chars(name.data(), name.data() + name.size(), n);
  return n;
}

// The picture(s) beside the class button, in the order of their names there, placed as the
// grid says.
void addPictures(plat::WindowLayout& s, const Grid& grid, int window) {
  const classes::ClassButton* button = classes::buttonOpening(window);
  if (!button) return;
  std::vector<const classes::Picture*> pictures;
  for (const classes::Picture& pic : button->pictures)
    if (!pic.control.empty()) pictures.push_back(&pic);
  std::ranges::sort(pictures, {}, [](const auto* pic) { return pictureNumber(*pic); });
  for (std::size_t k = 0; k < pictures.size(); ++k)
    s.controls.push_back(
        {ControlKind::Picture, kImages[k], pictures[k]->image,
         pictures[k]->rectAt(grid.pictureLeft,
                             grid.pictureTop + grid.pictureStep * static_cast<int>(k))});
}

}  // namespace

GrowthWindow::GrowthWindow(const GrowthRow& r)
    : row(r), layout{r.window, r.caption, {}, {}, Form_Load, nullptr, plat::stayOpen} {
  // A frame close would strand the character: the window stays (stayOpen).
  const Grid& grid = *row.grid;
  layout.client = row.client.value_or(grid.client);
  layout.context = this;
  const std::span<const std::string_view> focus = row.focus.empty() ? grid.focus : row.focus;
  auto tabOf = [&](std::string_view name) {
    const auto at = std::find(focus.begin(), focus.end(), name);
    return at == focus.end() ? -1 : static_cast<int>(at - focus.begin());
  };
  addPictures(layout, grid, row.window);
  lists.fill(-1);
  for (int i = 0; i < kGrownCount; ++i) {
    if (!row.gains[i]) continue;
    const int column = i < kLeftColumnRows ? 0 : 1;
    const int top = grid.top + grid.rowStep * (column == 0 ? i : i - kLeftColumnRows);
    layout.controls.push_back({ControlKind::Label,
                               kListLabels[i],
                               kListCaptions[i],
                               {grid.labelLeft[column], top, grid.labelWidth, grid.labelHeight}});
    lists[i] = static_cast<int>(layout.controls.size());
    layout.controls.push_back({ControlKind::ComboBox,
                               kLists[i],
                               "Random",
                               {grid.listLeft[column], top, grid.listWidth, grid.listHeight},
                               nullptr,
                               tabOf(kLists[i])});
  }
  layout.controls.push_back(
      {ControlKind::Button, "Command1", "LV UP", grid.levelUp, Command1_Click, tabOf("Command1")});
  if (row.action != SecondAction::None) {
    const std::string_view caption = row.action == SecondAction::Rebirth ? "重生" : "轉職";
    layout.controls.push_back(
        {ControlKind::Button, "Command2", caption, grid.second, Command2_Click, tabOf("Command2")});
  }
}

}  // namespace growth
