// 士兵 to 忍者: the first seven classes of the male menu, each changing class back to it.
#include "growth/rows/rows.h"

namespace growth {

namespace {
constexpr auto g = gains;
constexpr std::nullopt_t none = std::nullopt;
constexpr auto change = SecondAction::ClassChange;
}  // namespace

const std::vector<GrowthRow>& firstMaleRows() {
  // clang-format off
  static const std::vector<GrowthRow> rows = {
      // window, caption, class, {HP, MP, STR, VIT, INT, MEN, AGI, DEX} by lowest gain, k, d
      {9, "士兵", 1, {g(7), g(3), g(5), g(4), g(5), g(5), g(5), g(5)}, 0, 1.15, change, 5},
      {10, "騎士", 2, {g(8), g(1), g(6), g(4), g(4), g(5), g(4), g(6)}, 5, 1.1, change, 5,
       // opens with the keyboard on "轉職"
       {"Command2", "Command1", "Combo8", "Combo7", "Combo6", "Combo5", "Combo4", "Combo3",
        "Combo2", "Combo1"}},
      {11, "狂戰士", 3, {g(9), g(1), g(6), g(5), g(3), g(6), g(4), g(5)}, 5, 1.05, change, 5},
      {12, "恐怖騎士", 4, {g(9), none, g(6), g(6), g(3), g(5), g(3), g(5)}, 10, none, change, 5},
      {13, "劍聖", 5, {g(7), g(3), g(4), g(3), g(5), g(6), g(6), g(8)}, 5, 1.2, change, 5},
      {14, "龍騎兵", 6, {g(8), none, g(7), g(4), g(3), g(4), g(3), g(7)}, 5, 1.1, change, 5},
      {15, "忍者", 7, {g(7), g(2), g(4), g(4), g(4), g(5), g(7), g(6)}, -5, 1.3, change, 5},
  };
  // clang-format on
  return rows;
}

}  // namespace growth
