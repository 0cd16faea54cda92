/*
 * Holds one row for each of the 47 class buttons: the menu it sits in, its control and caption,
 * the class number and WT offset it writes, the growth window it opens, and its pictures. The
 * class menus walk these rows in order to lay out each menu and to give row i its own click
 * handler. A row's position therefore sets both its place in its menu's control list and the
 * handler it gets. buttonOpening searches the rows by growth window.
 */
#pragma once
// The 47 class buttons of the four class menus: what each writes and opens, and where it stands.
#include <array>
#include <string_view>

#include "platform/window_layout.h"

namespace classes {

// A picture beside a class button, as large as its image is in pixels.
struct Picture {
  // An empty name marks an unused slot, and buildMenu stops at the first one.
  std::string_view control;
  // Twips, like the button rectangles; the picture's top left corner goes here.
  int left = 0;
  int top = 0;
  // Pixels, not twips: rectAt multiplies both sizes by plat::kTwipsPerPixel, so a 16 by 27 image
  // gets a control 16 and 27 times that constant.
  int widthPx = 0;
  int heightPx = 0;
  std::string_view image;  // the picture's name among the program's art

  // Its control's rectangle with its top left corner at left, top (twips).
  constexpr plat::Rect rectAt(int atLeft, int atTop) const {
    // Only the size is converted. The position passed in is already in twips and is used as is.
    return {atLeft, atTop, widthPx * plat::kTwipsPerPixel, heightPx * plat::kTwipsPerPixel};
  }
};

struct ClassButton {
  // The window number of the class menu, 5 to 8, that shows this button; buildMenu keeps only the
  // rows of the menu it is building.
  int menu;
  // Control names repeat across menus: Command14 is 死靈法師 in Form5 and 魔法戰士 in Form6.
  std::string_view button;
  std::string_view caption;
  // Passed to sheet::writeClassNo on click. 13, 14 and 15 appear twice, because 骷髏, 幽靈 and 死靈法師
  // stand in both the male and female menus, each time with a different growth window.
  int classNo;
  // Passed to sheet::wtRefresh on click. It can be negative, as for 領主 (-5) or 小妖精 (-10).
  int wtOffset;
  // Shown on click. Across the 47 rows the growth windows run from 9 to 55, each exactly once, so
  // buttonOpening maps a growth window back to a single row.
  int growthWindow;
  plat::Rect rect;                  // twips
  // This is separate from the table order, which runs column by column: in Form5, 士兵 has 0 though
  // it is the twelfth row of that menu.
  int focus;                        // place in the menu's keyboard order
  std::array<Picture, 4> pictures;  // one, or four for 龍 and 巫女
};

// These are twips. The buttons not of this size are 巫師 at 315 tall, 巫女 at 735 by 615, and 龍 at
// 1695 tall.
inline constexpr int W = 1095;  // the common button size
inline constexpr int H = 255;

// Each menu column by column, top to bottom.
// clang-format off
inline constexpr std::array<ClassButton, 47> kClassButtons = {{
    // Form5, the male classes
    {5, "Command12", "鎗手", 12, 35, 20, {480, 240, W, H}, 11, {{{"Image12", 120, 120, 16, 27, "lancer"}}}},
    {5, "Command11", "除靈者", 11, 10, 19, {480, 720, W, H}, 10, {{{"Image11", 120, 600, 16, 28, "exorcist"}}}},
    {5, "Command10", "學者", 10, 15, 18, {480, 1200, W, H}, 9, {{{"Image10", 120, 1080, 16, 27, "scholar"}}}},
    {5, "Command4", "恐怖騎士", 4, 10, 12, {480, 1680, W, H}, 3, {{{"Image4", 120, 1560, 16, 29, "dread-knight"}}}},
    {5, "Command5", "劍聖", 5, 5, 13, {480, 2160, W, H}, 4, {{{"Image5", 120, 2040, 16, 27, "sword-master"}}}},
    {5, "Command6", "龍騎兵", 6, 5, 14, {480, 2640, W, H}, 5, {{{"Image6", 120, 2520, 16, 29, "dragoon"}}}},
    {5, "Command13", "領主", 16, -5, 21, {480, 3120, W, H}, 12, {{{"Image13", 120, 3000, 16, 28, "lord"}}}},
    {5, "Command14", "死靈法師", 15, 10, 54, {480, 3600, W, H}, 15, {{{"Image14", 120, 3480, 16, 29, "necromancer"}}}},
    {5, "Command7", "忍者", 7, -5, 15, {2160, 240, W, H}, 6, {{{"Image7", 1800, 120, 16, 27, "ninja"}}}},
    {5, "Command8", "馴獸師", 8, 5, 16, {2160, 720, W, H}, 7, {{{"Image8", 1800, 600, 16, 26, "beast-tamer"}}}},
    {5, "Command9", "巫師", 9, 15, 17, {2160, 1200, W, 315}, 8, {{{"Image9", 1800, 1080, 16, 28, "wizard"}}}},
    {5, "Command1", "士兵", 1, 0, 9, {2160, 1680, W, H}, 0, {{{"Image1", 1800, 1560, 16, 26, "soldier"}}}},
    {5, "Command2", "騎士", 2, 5, 10, {2160, 2160, W, H}, 1, {{{"Image2", 1800, 2040, 16, 29, "knight"}}}},
    {5, "Command3", "狂戰士", 3, 5, 11, {2160, 2640, W, H}, 2, {{{"Image3", 1800, 2520, 16, 29, "berserker"}}}},
    {5, "Command27", "骷髏", 13, 0, 22, {2160, 3120, W, H}, 14, {{{"Image27", 1680, 3000, 32, 32, "skeleton"}}}},
    {5, "Command28", "幽靈", 14, 5, 23, {2160, 3600, W, H}, 13, {{{"Image28", 1680, 3480, 32, 32, "ghost"}}}},
    // Form6, the female classes
    {6, "Command17", "女巫", 21, 10, 28, {480, 240, W, H}, 4, {{{"Image17", 120, 120, 16, 27, "witch"}}}},
    {6, "Command16", "龍使", 20, 5, 27, {480, 720, W, H}, 3, {{{"Image16", 120, 600, 16, 28, "dragon-rider"}}}},
    {6, "Command14", "魔法戰士", 18, 5, 25, {480, 1200, W, H}, 1, {{{"Image14", 120, 1080, 16, 29, "spell-knight"}}}},
    {6, "Command20", "司祭", 24, 20, 31, {480, 1680, W, H}, 7, {{{"Image20", 120, 1560, 16, 27, "bishop"}}}},
    {6, "Command21", "天使騎士", 25, 5, 32, {480, 2160, W, H}, 8, {{{"Image21", 120, 2040, 16, 29, "angel-knight"}}}},
    {6, "Command27", "骷髏", 13, 0, 33, {480, 2640, W, H}, 11, {{{"Image27", 0, 2520, 32, 32, "skeleton"}}}},
    {6, "Command28", "幽靈", 14, 5, 34, {480, 3120, W, H}, 10, {{{"Image28", 0, 3000, 32, 32, "ghost"}}}},
    {6, "Command18", "魔女", 22, 10, 29, {2280, 240, W, H}, 5, {{{"Image18", 1920, 120, 16, 28, "sorceress"}}}},
    {6, "Command13", "女戰士", 17, 0, 24, {2280, 720, W, H}, 0, {{{"Image13", 1920, 600, 16, 26, "swordswoman"}}}},
    {6, "Command15", "弓箭手", 19, -5, 26, {2280, 1200, W, H}, 2, {{{"Image15", 1920, 1080, 16, 27, "archer"}}}},
    {6, "Command19", "僧侶", 23, 5, 30, {2280, 1680, W, H}, 6, {{{"Image19", 1920, 1560, 16, 27, "cleric"}}}},
    {6, "Command1", "巫女", 26, 10, 36, {2640, 2160, 735, 615}, 9,
     {{{"Image1", 1920, 2040, 16, 26, "maiden-red"}, {"Image3", 2280, 2040, 16, 26, "maiden-blue"},
       {"Image2", 1920, 2520, 16, 26, "maiden-green"}, {"Image4", 2280, 2520, 16, 26, "maiden-white"}}}},
    {6, "Command2", "死靈法師", 15, 10, 55, {2280, 3120, W, H}, 12, {{{"Image5", 1920, 3000, 16, 29, "necromancer"}}}},
    // Form7, the dragons
    {7, "Command32", "白龍", 28, 60, 37, {720, 240, W, H}, 1, {{{"Image35", 120, 120, 32, 32, "white-dragon"}}}},
    {7, "Command33", "巴哈姆特", 29, 65, 38, {720, 720, W, H}, 2, {{{"Image36", 120, 600, 32, 32, "great-dragon"}}}},
    {7, "Command34", "黑龍", 30, 60, 39, {720, 1200, W, H}, 3, {{{"Image37", 120, 1080, 32, 32, "black-dragon"}}}},
    {7, "Command35", "魔龍", 31, 65, 40, {720, 1680, W, H}, 4, {{{"Image38", 120, 1560, 32, 32, "demon-dragon"}}}},
    {7, "Command31", "龍", 27, 50, 35, {2640, 240, W, 1695}, 0,
     {{{"Image31", 2040, 120, 32, 32, "dragon-red"}, {"Image32", 2040, 600, 32, 32, "dragon-green"},
       {"Image33", 2040, 1080, 32, 32, "dragon-blue"}, {"Image34", 2040, 1560, 32, 32, "dragon-gold"}}}},
    // Form8, the other creatures
    {8, "Command36", "獅鷲", 39, 45, 48, {720, 240, W, H}, 7, {{{"Image39", 120, 120, 32, 32, "griffin"}}}},
    {8, "Command37", "石化鳥", 40, 40, 49, {720, 720, W, H}, 8, {{{"Image40", 120, 600, 32, 32, "cockatrice"}}}},
    {8, "Command38", "章魚", 41, 70, 50, {720, 1200, W, H}, 9, {{{"Image41", 120, 1080, 32, 32, "octopus"}}}},
    {8, "Command39", "石人", 42, 50, 51, {720, 1680, W, H}, 10, {{{"Image42", 120, 1560, 32, 32, "golem"}}}},
    {8, "Command40", "多頭龍", 43, 70, 52, {720, 2160, W, H}, 11, {{{"Image43", 120, 2040, 32, 32, "hydra"}}}},
    {8, "Command41", "獨眼巨人", 44, 50, 53, {720, 2640, W, H}, 12, {{{"Image44", 120, 2520, 32, 32, "cyclops"}}}},
    {8, "Command22", "小妖精", 32, -10, 41, {2520, 240, W, H}, 0, {{{"Image22", 2040, 120, 32, 32, "fairy"}}}},
    {8, "Command23", "小惡魔", 33, 5, 42, {2520, 720, W, H}, 1, {{{"Image23", 2040, 600, 32, 32, "imp"}}}},
    {8, "Command24", "鷹人", 34, 0, 43, {2520, 1200, W, H}, 2, {{{"Image24", 2040, 1080, 32, 32, "hawkman"}}}},
    {8, "Command25", "蜥蝪人", 35, 5, 44, {2520, 1680, W, H}, 3, {{{"Image25", 2040, 1560, 32, 32, "lizardman"}}}},
    {8, "Command26", "南瓜頭", 36, 5, 45, {2520, 2160, W, H}, 4, {{{"Image26", 2040, 2040, 32, 32, "pumpkin-head"}}}},
    {8, "Command29", "梅杜莎", 37, 45, 46, {2520, 2640, W, H}, 5, {{{"Image29", 2040, 2520, 32, 32, "medusa"}}}},
    {8, "Command30", "哥布林", 38, -5, 47, {2520, 3120, W, H}, 6, {{{"Image30", 2040, 3000, 32, 32, "goblin"}}}},
}};
// clang-format on

// The button that opens a growth window, or nullptr.
const ClassButton* buttonOpening(int growthWindow);

}  // namespace classes
