#include "combat/combat_figures.h"

#include <cmath>
#include <string>

#include "sheet/character_sheet.h"
#include "sheet/value_text.h"

namespace combat {

using plat::ControlKind;
using plat::Program;
using plat::Window;
using sheet::Value;

namespace {

// By class number: 1 士兵 ... 44 獨眼巨人.
// clang-format off
constexpr std::array<double, kClassCount> kDefenceDivisors = {
    1.15, 1.1,  1.05, 1,    1.2,  1.1,  1.3,  1.05, 1.25, 1.05, 1.2,  // 1-11
    1.35, 1.1,  0.65, 0.65, 1.05, 1.15, 1.1,  1.1,  1.1,  1.2,  1.25,  // 12-22
    1.25, 1.3,  1.3,  1.2,  1,    0.95, 0.9,  0.95, 0.9,  1.25, 1.15,  // 23-33
    1.2,  1.05, 1.1,  1.15, 1.05, 1.1,  1.05, 1.2,  0.65, 0.9,  1,     // 34-44
};
// clang-format on

constexpr std::array<std::string_view, 5> kFigureLabels = {"Label1", "Label2", "Label3", "Label4",
                                                           "Label5"};

// "計算攻防": the divisor of the sheet's class number, then the figures. A class number or
// divisor that is no number, or a divisor of 0, leaves everything as it was.
void Command1_Click(Program& p, Window& w) {
  const auto classNo = value_text::tryRead(sheet::classNoText(p));
  if (!classNo) return;
  std::string divisorText = w.text("Text1");
  for (int n = 1; n <= kClassCount; ++n) {
    if (*classNo == n) {
      divisorText = value_text::write(defenceDivisor(n));
      break;
    }
  }
  const auto divisor = value_text::tryRead(divisorText);
  if (!divisor || *divisor == 0) return;
  writeFigures(p, compute(p, divisor));
  w.setText("Text1", divisorText);
  p.show(kFiguresPanel);
}

// The panel limits every figure to 999 whenever it becomes the active window.
void Panel_Activate(Program&, Window& w) {
  for (std::string_view label : kFigureLabels) {
    const auto v = value_text::tryRead(w.text(label));
    if (v && *v > sheet::kValueCap) w.setText(label, value_text::write(sheet::kValueCap));
  }
}

}  // namespace

double defenceDivisor(int classNo) {
  return kDefenceDivisors.at(static_cast<std::size_t>(classNo - 1));
}

std::array<double, 5> compute(Program& p, std::optional<double> divisor) {
  const double str = sheet::read(p, Value::STR);
  const double vit = sheet::read(p, Value::VIT);
  const double intl = sheet::read(p, Value::INT);
  const double men = sheet::read(p, Value::MEN);
  const double dex = sheet::read(p, Value::DEX);
  const double attack = std::floor(str + dex / 2) + 1;
  double guard = vit + str / 2;
  double ward = vit + men / 2;
  if (divisor) {
    guard /= *divisor;
    ward /= *divisor;
  }
  return {attack, attack, std::floor(intl + men / 2) + 1, std::floor(guard) + 1,
          std::floor(ward) + 1};
}

void writeFigures(Program& p, const std::array<double, 5>& figures) {
  // Every text first: a figure past the range of a double stops the calculation before the
  // panel shows a mix of new and old figures.
  std::array<std::string, 5> texts;
  for (std::size_t i = 0; i < figures.size(); ++i) texts[i] = value_text::write(figures[i]);
  Window& panel = p.form(kFiguresPanel);
  for (std::size_t i = 0; i < figures.size(); ++i) panel.setText(kFigureLabels[i], texts[i]);
}

const plat::WindowLayout& form56() {
  using K = ControlKind;
  // clang-format off
  static const plat::WindowLayout layout{
      56, "攻防", {8130, 2085, 1680, 720},
      {
          {K::Button, "Command1", "計算攻防", {120, 120, 1455, 495}, Command1_Click, 0},
          {K::TextBox, "Text1", "Text1", {240, 240, 255, 270}, nullptr, 1, true},
      }};
  // clang-format on
  return layout;
}

const plat::WindowLayout& form57() {
  using K = ControlKind;
  // clang-format off
  static const plat::WindowLayout layout{
      57, "戰鬥能力", {4200, 4200, 4560, 1170},
      {
          {K::Picture, "Image1", "blade", {120, 120, 525, 375}},
          {K::Label, "Label1", "0", {1080, 240, 375, 255}},
          {K::Picture, "Image2", "frame", {1680, 120, 525, 405}},
          {K::Label, "Label2", "0", {2640, 240, 375, 255}},
          {K::Picture, "Image3", "hook", {3240, 120, 510, 375}},
          {K::Label, "Label3", "0", {3960, 240, 375, 255}},
          {K::Picture, "Image4", "sword", {120, 720, 810, 360}},
          {K::Label, "Label4", "0", {1080, 840, 375, 255}},
          {K::Picture, "Image5", "club", {1680, 720, 795, 315}},
          {K::Label, "Label5", "0", {2640, 840, 375, 255}},
      },
      nullptr, Panel_Activate};
  // clang-format on
  return layout;
}

}  // namespace combat
