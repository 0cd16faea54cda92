#pragma once
// One class's growth data: a growth window is the template filled with one row.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/window_layout.h"

namespace growth {

struct GainMatch {
  std::string_view text;
  int gain;
};

// How one value of one class grows: the list's items, the texts the level-up compares with
// (after "Random") and what each adds, and the smallest gain that "Random" adds.
struct GainRange {
  std::array<std::string_view, 4> items;
  std::array<GainMatch, 3> matches;
  int randomBase;
};

namespace detail {
inline constexpr std::array<std::string_view, 41> kNumbers = {
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13",
    "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27",
    "28", "29", "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "40"};
}

// The rule: three consecutive gains lo to lo + 2, offered as "Random", hi, hi - 1, lo.
constexpr GainRange gains(int lo) {
  const auto t = [](int n) { return detail::kNumbers.at(static_cast<std::size_t>(n)); };
  return {{"Random", t(lo + 2), t(lo + 1), t(lo)},
          {{{t(lo + 2), lo + 2}, {t(lo + 1), lo + 1}, {t(lo), lo}}},
          lo};
}

// The values a growth window can grow, in the order of its lists and of the level-up's blocks.
enum Grown { HP, MP, STR, VIT, INT, MEN, AGI, DEX, kGrownCount };

enum class SecondAction { None, ClassChange, Rebirth };

struct GrowthRow {
  int window;
  std::string_view caption;
  int classNo;
  std::array<std::optional<GainRange>, kGrownCount> gains;  // none: no list, never grows
  int wtOffset;
  std::optional<double> divisor;  // none: figures 4 and 5 are not divided
  SecondAction action;
  int menu;  // the class menu the second action returns to
  // Keyboard order where it departs from the lists, then "LV UP", then the second action.
  std::vector<std::string_view> focus = {};
  plat::Rect client = {4155, 2055, 3960, 1950};
};

}  // namespace growth
