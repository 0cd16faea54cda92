#pragma once
// Where a growth window puts its lists, buttons and pictures: one grid per family of windows,
// chosen by each row. Positions and sizes in twips.
#include <array>
#include <span>
#include <string_view>

#include "platform/window_layout.h"

namespace growth {

// Keyboard orders, first to last; a control the window lacks is passed over.
// clang-format off
inline constexpr std::array<std::string_view, 10> kListsFirst = {
    "Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "Combo7", "Combo8",
    "Command1", "Command2"};
inline constexpr std::array<std::string_view, 10> kActionsFirst = {
    "Command2", "Command1",
    "Combo8", "Combo7", "Combo6", "Combo5", "Combo4", "Combo3", "Combo2", "Combo1"};
// clang-format on

struct Grid {
  // Labels and lists stand in two columns: HP to INT on the left, MEN to DEX on the right,
  // row by row from `top`, `rowStep` apart; an absent value leaves its row empty.
  std::array<int, 2> labelLeft;
  std::array<int, 2> listLeft;
  int top;
  int rowStep;
  plat::Rect levelUp;  // "LV UP"
  plat::Rect second;   // the second action, where the row has one
  // The class picture(s): the first at pictureLeft, pictureTop, each further one pictureStep
  // below the one before.
  int pictureLeft;
  int pictureTop;
  int pictureStep;
  plat::Rect client;                        // where the window opens, and its size
  std::span<const std::string_view> focus;  // the keyboard order
  int labelWidth = 495;
  int labelHeight = 255;
  int listWidth = 1095;
  int listHeight = 315;
};

// clang-format off
// The growth window as most classes have it: lists from 480, buttons under the right column.
inline constexpr Grid kTemplateGrid = {
    .labelLeft = {480, 2280}, .listLeft = {960, 2760}, .top = 120, .rowStep = 360,
    .levelUp = {2280, 1200, 1575, 255}, .second = {2280, 1560, 1575, 255},
    .pictureLeft = 120, .pictureTop = 120, .pictureStep = 480,
    .client = {4155, 2055, 3960, 1950}, .focus = kListsFirst};

// The same with a wide (32-pixel) picture standing at the window's left edge: 骷髏 and 幽靈.
inline constexpr Grid kEdgePictureGrid = {
    .labelLeft = {480, 2280}, .listLeft = {960, 2760}, .top = 120, .rowStep = 360,
    .levelUp = {2280, 1200, 1575, 255}, .second = {2280, 1560, 1575, 255},
    .pictureLeft = 0, .pictureTop = 120, .pictureStep = 480,
    .client = {4155, 2055, 3960, 1950}, .focus = kListsFirst};

// 巫女: both columns 120 further right, a tall "LV UP" and four pictures one below the other.
inline constexpr Grid kMaidenGrid = {
    .labelLeft = {600, 2400}, .listLeft = {1080, 2880}, .top = 120, .rowStep = 360,
    .levelUp = {2400, 1320, 1575, 495}, .second = {},
    .pictureLeft = 120, .pictureTop = 120, .pictureStep = 480,
    .client = {4320, 2175, 4050, 2010}, .focus = kListsFirst};

// The dragons: columns from 840, one 32-pixel picture.
inline constexpr Grid kDragonGrid = {
    .labelLeft = {840, 2640}, .listLeft = {1320, 3120}, .top = 120, .rowStep = 360,
    .levelUp = {2640, 1200, 1575, 255}, .second = {2640, 1560, 1575, 255},
    .pictureLeft = 120, .pictureTop = 120, .pictureStep = 480,
    .client = {4155, 2175, 4305, 1965}, .focus = kListsFirst};

// 龍: the dragon grid with its four pictures stacked without gaps from the top edge.
inline constexpr Grid kDragonColumnGrid = {
    .labelLeft = {840, 2640}, .listLeft = {1320, 3120}, .top = 120, .rowStep = 360,
    .levelUp = {2640, 1200, 1575, 255}, .second = {2640, 1560, 1575, 255},
    .pictureLeft = 120, .pictureTop = 0, .pictureStep = 480,
    .client = {4155, 2340, 4305, 1965}, .focus = kListsFirst};

// The other creatures 小妖精 to 哥布林: no second action, a taller "LV UP" that holds the
// keyboard first, the picture at the left edge.
inline constexpr Grid kCreatureGrid = {
    .labelLeft = {480, 2280}, .listLeft = {960, 2760}, .top = 120, .rowStep = 360,
    .levelUp = {2280, 1320, 1575, 375}, .second = {},
    .pictureLeft = 0, .pictureTop = 120, .pictureStep = 480,
    .client = {4230, 2175, 3945, 1920}, .focus = kActionsFirst};

// The other creatures 獅鷲 to 獨眼巨人: the creature grid 240 further right.
inline constexpr Grid kLargeCreatureGrid = {
    .labelLeft = {720, 2520}, .listLeft = {1200, 3000}, .top = 120, .rowStep = 360,
    .levelUp = {2520, 1320, 1575, 375}, .second = {},
    .pictureLeft = 120, .pictureTop = 120, .pictureStep = 480,
    .client = {4320, 2340, 4170, 1965}, .focus = kActionsFirst};
// clang-format on

}  // namespace growth
