#pragma once
// One class's growth data: a growth window is the template filled with one row.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "growth/grid.h"
#include "platform/window_layout.h"

namespace growth {

struct GainMatch {
  std::string_view text;
  int gain;
};

// How one value of one class grows: the list's items, the texts the level-up compares with
// (after "Random") and what each adds, and the smallest gain that "Random" adds. Every list
// offers exactly the numbers its level-up adds: a user who picks an offered gain gets it.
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
constexpr std::string_view number(int n) { return kNumbers.at(static_cast<std::size_t>(n)); }
}  // namespace detail

// The rule: three consecutive gains lo to lo + 2, offered as "Random", hi, hi - 1, lo; each
// offered number adds itself and "Random" adds lo to lo + 2.
constexpr GainRange gains(int lo) {
  using detail::number;
  return {{"Random", number(lo + 2), number(lo + 1), number(lo)},
          {{{number(lo + 2), lo + 2}, {number(lo + 1), lo + 1}, {number(lo), lo}}},
          lo};
}

// The values a growth window can grow, in the order of its lists and of the level-up's blocks.
enum Grown { HP, MP, STR, VIT, INT, MEN, AGI, DEX, kGrownCount };

// A row's gain ranges by value; a value left out has no list and never grows.
struct GainSet {
  std::optional<GainRange> HP, MP, STR, VIT, INT, MEN, AGI, DEX;

  constexpr const std::optional<GainRange>& operator[](int value) const;
};

inline constexpr std::array<std::optional<GainRange> GainSet::*, kGrownCount> kGainMembers = {
    &GainSet::HP,  &GainSet::MP,  &GainSet::STR, &GainSet::VIT,
    &GainSet::INT, &GainSet::MEN, &GainSet::AGI, &GainSet::DEX};

constexpr const std::optional<GainRange>& GainSet::operator[](int value) const {
  return this->*kGainMembers[static_cast<std::size_t>(value)];
}

// The button under "LV UP": "轉職" back to a class menu through its gates, "重生" (back to
// level 1 with HP and MP halved, then to a class menu), or no button at all.
enum class SecondAction { None, ClassChange, Rebirth };

// How a rebirth halves HP and MP: x / 2, or Int(x / 2 + 0.5).
enum class RebirthHalving { Exact, HalfUp };

struct GrowthRow {
  int window;
  std::string_view caption;  // the class button's caption
  int classNo;
  GainSet gains;
  int wtOffset;
  std::optional<double> divisor;  // none: figures 4 and 5 are not divided
  SecondAction action = SecondAction::None;
  int menu = 0;  // the class menu the second action returns to
  RebirthHalving halving = RebirthHalving::Exact;
  std::string_view warning = {};  // a message shown before every class change
  const Grid* grid = &kTemplateGrid;
  std::optional<plat::Rect> client = {};         // none: where and as large as the grid says
  std::span<const std::string_view> focus = {};  // empty: the grid's keyboard order
};

}  // namespace growth
