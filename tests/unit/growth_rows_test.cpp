// Every growth row: its top and lowest gains on the default character, one level-up each, and its
// agreement with the class button that opens it.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/forms.h"
#include "classes/class_table.h"
#include "combat/combat_figures.h"
#include "growth/rows/rows.h"
#include "platform/program.h"

namespace {

// One worked level-up: the window, whether every list sits on its top or its lowest gain, and what
// the sheet and the panel must read afterwards.
struct Case {
  int window;
  bool top;                   // every list on its top gain, else on its lowest
  std::array<int, 8> values;  // HP MP STR VIT INT MEN AGI DEX after the level-up
  // The sheet's WT, Label23, after the level-up; in each pair shown the lowest case reads 2 more,
  // e.g. window 9 gives 511 on top and 513 on lowest.
  int wt;
  // The panel's Label1 to Label5, form 57, after the level-up.
  std::array<int, 5> figures;
};

// Worked out by hand from the default character HP 70, MP 0, STR 15, VIT 15, INT 24, MEN 32,
// AGI 32, DEX 36 (a class without an MP list keeps MP 0).
const Case kCases[] = {
    {9, true, {79, 5, 22, 21, 31, 39, 39, 43}, 511, {44, 44, 51, 28, 36}},
    {9, false, {77, 3, 20, 19, 29, 37, 37, 41}, 513, {41, 41, 48, 26, 33}},
    {10, true, {80, 3, 23, 21, 30, 39, 38, 44}, 517, {46, 46, 50, 30, 37}},
    {10, false, {78, 1, 21, 19, 28, 37, 36, 42}, 519, {43, 43, 47, 27, 35}},
    {11, true, {81, 3, 23, 22, 29, 40, 38, 43}, 517, {45, 45, 50, 32, 41}},
    {11, false, {79, 1, 21, 20, 27, 38, 36, 41}, 519, {42, 42, 47, 30, 38}},
    {12, true, {81, 0, 23, 23, 29, 39, 37, 43}, 523, {45, 45, 49, 35, 43}},
    {12, false, {79, 0, 21, 21, 27, 37, 35, 41}, 525, {42, 42, 46, 32, 40}},
    {13, true, {79, 5, 21, 20, 31, 40, 40, 46}, 515, {45, 45, 52, 26, 34}},
    {13, false, {77, 3, 19, 18, 29, 38, 38, 44}, 517, {42, 42, 49, 23, 31}},
    {14, true, {80, 0, 24, 21, 29, 38, 37, 45}, 518, {47, 47, 49, 30, 37}},
    {14, false, {78, 0, 22, 19, 27, 36, 35, 43}, 520, {44, 44, 46, 28, 34}},
    {15, true, {79, 4, 21, 21, 30, 39, 41, 44}, 504, {44, 44, 50, 25, 32}},
    {15, false, {77, 2, 19, 19, 28, 37, 39, 42}, 506, {41, 41, 47, 22, 29}},
    {24, true, {79, 5, 22, 21, 31, 39, 39, 43}, 511, {44, 44, 51, 28, 36}},
    {24, false, {77, 3, 20, 19, 29, 37, 37, 41}, 513, {41, 41, 48, 26, 33}},
    {25, true, {80, 4, 23, 21, 32, 39, 38, 43}, 517, {45, 45, 52, 30, 37}},
    {25, false, {78, 2, 21, 19, 30, 37, 36, 41}, 519, {42, 42, 49, 27, 35}},
    {26, true, {79, 4, 21, 22, 30, 39, 40, 45}, 505, {44, 44, 50, 30, 38}},
    {26, false, {77, 2, 19, 20, 28, 37, 38, 43}, 507, {41, 41, 47, 27, 36}},
    {27, true, {80, 3, 23, 19, 31, 40, 38, 44}, 517, {46, 46, 52, 28, 36}},
    {27, false, {78, 1, 21, 17, 29, 38, 36, 42}, 519, {43, 43, 49, 25, 33}},
    {28, true, {76, 8, 20, 19, 34, 40, 37, 42}, 523, {42, 42, 55, 25, 33}},
    {28, false, {74, 6, 18, 17, 32, 38, 35, 40}, 525, {39, 39, 52, 22, 31}},
    {29, true, {77, 7, 20, 20, 32, 41, 38, 42}, 522, {42, 42, 53, 25, 33}},
    {29, false, {75, 5, 18, 18, 30, 39, 36, 40}, 524, {39, 39, 50, 22, 31}},
    {30, true, {78, 6, 21, 20, 33, 40, 38, 41}, 517, {42, 42, 54, 25, 33}},
    {30, false, {76, 4, 19, 18, 31, 38, 36, 39}, 519, {39, 39, 51, 23, 30}},
    {31, true, {77, 8, 20, 19, 34, 40, 37, 42}, 533, {42, 42, 55, 23, 31}},
    {31, false, {75, 6, 18, 17, 32, 38, 35, 40}, 535, {39, 39, 52, 21, 28}},
    // 巫女 grows by what its lists offer: MP 4-6, VIT 3-5, MEN 7-9, DEX 4-6.
    {36, true, {77, 6, 20, 20, 33, 41, 38, 42}, 522, {42, 42, 54, 26, 34}},
    {36, false, {75, 4, 18, 18, 31, 39, 36, 40}, 524, {39, 39, 51, 23, 32}},
    // The dragons: no MP list, MP stays 0; 龍's figures 4 and 5 undivided.
    {35, true, {81, 0, 26, 21, 29, 40, 36, 40}, 564, {47, 47, 50, 35, 42}},
    {35, false, {79, 0, 24, 19, 27, 38, 34, 38}, 566, {44, 44, 47, 32, 39}},
    {37, true, {81, 0, 26, 22, 29, 39, 36, 41}, 574, {47, 47, 49, 37, 44}},
    {37, false, {79, 0, 24, 20, 27, 37, 34, 39}, 576, {44, 44, 46, 34, 41}},
    {38, true, {82, 0, 26, 23, 29, 39, 36, 43}, 579, {48, 48, 49, 41, 48}},
    {38, false, {80, 0, 24, 21, 27, 37, 34, 41}, 581, {45, 45, 46, 37, 44}},
    {39, true, {81, 0, 25, 23, 29, 39, 36, 42}, 574, {47, 47, 49, 38, 45}},
    {39, false, {79, 0, 23, 21, 27, 37, 34, 40}, 576, {44, 44, 46, 35, 42}},
    {40, true, {82, 0, 25, 24, 29, 39, 36, 44}, 579, {48, 48, 49, 41, 49}},
    {40, false, {80, 0, 23, 22, 27, 37, 34, 42}, 581, {45, 45, 46, 38, 46}},
    {41, true, {77, 0, 20, 19, 29, 41, 40, 45}, 500, {43, 43, 50, 24, 32}},
    {41, false, {75, 0, 18, 17, 27, 39, 38, 43}, 502, {40, 40, 47, 21, 30}},
    {42, true, {77, 0, 23, 18, 29, 36, 41, 46}, 514, {47, 47, 48, 26, 32}},
    {42, false, {75, 0, 21, 16, 27, 34, 39, 44}, 516, {44, 44, 45, 24, 29}},
    {43, true, {79, 5, 22, 20, 31, 39, 40, 44}, 510, {45, 45, 51, 26, 33}},
    {43, false, {77, 3, 20, 18, 29, 37, 38, 42}, 512, {42, 42, 48, 24, 31}},
    {44, true, {80, 0, 23, 22, 28, 39, 39, 42}, 516, {45, 45, 48, 32, 40}},
    {44, false, {78, 0, 21, 20, 26, 37, 37, 40}, 518, {42, 42, 45, 30, 37}},
    {45, true, {76, 0, 20, 24, 28, 41, 38, 42}, 517, {42, 42, 49, 31, 41}},
    {45, false, {74, 0, 18, 22, 26, 39, 36, 40}, 519, {39, 39, 46, 29, 38}},
    {46, true, {79, 0, 22, 21, 31, 39, 40, 44}, 555, {45, 45, 51, 28, 36}},
    {46, false, {77, 0, 20, 19, 29, 37, 38, 42}, 557, {42, 42, 48, 26, 33}},
    {47, true, {79, 0, 22, 21, 31, 39, 39, 43}, 506, {44, 44, 51, 31, 39}},
    {47, false, {77, 0, 20, 19, 29, 37, 37, 41}, 508, {41, 41, 48, 28, 36}},
    {48, true, {80, 0, 25, 21, 28, 39, 37, 41}, 558, {46, 46, 48, 31, 37}},
    {48, false, {78, 0, 23, 19, 26, 37, 35, 39}, 560, {43, 43, 45, 28, 35}},
    {49, true, {81, 0, 24, 21, 29, 38, 37, 42}, 553, {46, 46, 49, 32, 39}},
    {49, false, {79, 0, 22, 19, 27, 36, 35, 40}, 555, {43, 43, 46, 29, 36}},
    {50, true, {79, 0, 24, 20, 28, 42, 37, 41}, 583, {45, 45, 50, 27, 35}},
    {50, false, {77, 0, 22, 18, 26, 40, 35, 39}, 585, {42, 42, 47, 25, 32}},
    {51, true, {77, 0, 25, 22, 29, 40, 36, 40}, 564, {46, 46, 50, 54, 65}},
    {51, false, {75, 0, 23, 20, 27, 38, 34, 38}, 566, {43, 43, 47, 49, 61}},
    {52, true, {81, 0, 26, 23, 28, 43, 36, 42}, 584, {48, 48, 50, 41, 50}},
    {52, false, {79, 0, 24, 21, 26, 41, 34, 40}, 586, {45, 45, 47, 37, 47}},
    {53, true, {80, 0, 24, 23, 27, 41, 37, 41}, 563, {45, 45, 48, 36, 44}},
    {53, false, {78, 0, 22, 21, 25, 39, 35, 39}, 565, {42, 42, 45, 33, 41}},
    {16, true, {80, 0, 23, 23, 29, 39, 38, 43}, 517, {45, 45, 49, 33, 41}},
    {16, false, {78, 0, 21, 21, 27, 37, 36, 41}, 519, {42, 42, 46, 31, 38}},
    {17, true, {77, 7, 20, 19, 33, 40, 38, 42}, 527, {42, 42, 54, 24, 32}},
    {17, false, {75, 5, 18, 17, 31, 38, 36, 40}, 529, {39, 39, 51, 21, 29}},
    {18, true, {77, 9, 20, 18, 32, 42, 37, 41}, 528, {41, 41, 54, 27, 38}},
    {18, false, {75, 7, 18, 16, 30, 40, 35, 39}, 530, {38, 38, 51, 24, 35}},
    {19, true, {78, 8, 20, 21, 33, 39, 37, 42}, 523, {42, 42, 53, 26, 34}},
    {19, false, {76, 6, 18, 19, 31, 37, 35, 40}, 525, {39, 39, 50, 24, 32}},
    {21, true, {80, 6, 23, 22, 31, 39, 40, 45}, 505, {46, 46, 51, 32, 40}},
    {21, false, {78, 4, 21, 20, 29, 37, 38, 43}, 507, {43, 43, 48, 30, 37}},
    {20, true, {78, 0, 21, 20, 30, 38, 40, 44}, 545, {44, 44, 50, 23, 29}},
    {20, false, {76, 0, 19, 18, 28, 36, 38, 42}, 547, {41, 41, 47, 21, 27}},
    {22, true, {78, 0, 22, 20, 30, 38, 40, 42}, 510, {44, 44, 50, 29, 36}},
    {22, false, {76, 0, 20, 18, 28, 36, 38, 40}, 512, {41, 41, 47, 26, 33}},
    {33, true, {78, 0, 22, 20, 30, 38, 40, 42}, 510, {44, 44, 50, 29, 36}},
    {33, false, {76, 0, 20, 18, 28, 36, 38, 40}, 512, {41, 41, 47, 26, 33}},
    {23, true, {78, 6, 20, 19, 32, 40, 38, 42}, 517, {42, 42, 53, 45, 61}},
    {23, false, {76, 4, 18, 17, 30, 38, 36, 40}, 519, {39, 39, 50, 41, 56}},
    {34, true, {78, 6, 20, 19, 32, 40, 38, 42}, 517, {42, 42, 53, 45, 61}},
    {34, false, {76, 4, 18, 17, 30, 38, 36, 40}, 519, {39, 39, 50, 41, 56}},
    {54, true, {76, 9, 18, 18, 33, 41, 37, 41}, 523, {39, 39, 54, 42, 60}},
    {54, false, {74, 7, 16, 16, 31, 39, 35, 39}, 525, {36, 36, 51, 37, 55}},
    {55, true, {76, 9, 18, 18, 33, 41, 37, 41}, 523, {39, 39, 54, 42, 60}},
    {55, false, {74, 7, 16, 16, 31, 39, 35, 39}, 525, {36, 36, 51, 37, 55}},
    // 天使騎士's level-up divides no defence figure.
    {32, true, {80, 7, 24, 21, 33, 39, 39, 43}, 516, {46, 46, 53, 34, 41}},
    {32, false, {78, 5, 22, 19, 31, 37, 37, 41}, 518, {43, 43, 50, 31, 38}},
};

// The sheet labels of HP MP STR VIT INT MEN AGI DEX, in the order of Case::values and of the lists
// Combo1 to Combo8.
const char* const kSheetLabels[] = {"Label19", "Label21", "Label8",  "Label9",
                                    "Label10", "Label11", "Label12", "Label13"};

// Each case runs on a new program, so no level-up carries into the next; 58's Command1 and then
// 1's Command9 give the default character the table is worked from.
TEST(GrowthRows, TopAndLowestGainsOfEveryRow) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("Form" + std::to_string(c.window) + (c.top ? " top" : " lowest"));
    auto p = app::newProgram();
    p->start();
    ASSERT_EQ(p->click(58, "Command1"), "");
    ASSERT_EQ(p->click(1, "Command9"), "");
    // The growth window is shown directly, without its class button, so each row is tested on its
    // own.
    p->show(c.window);
    plat::Window& w = p->form(c.window);
    // Counting draws before the picks lets the test show a level-up with fixed gains takes nothing
    // from the random source.
    const std::size_t drawsBefore = p->random().drawn();
    for (int i = 1; i <= 8; ++i) {
      const std::string list = "Combo" + std::to_string(i);
      // A window without a list leaves that value alone: the dragons have no Combo2, so their MP
      // stays 0.
      if (!w.has(list)) continue;
      const auto& items = w.items(w.index(list));
      // Items run Random, then highest to lowest, as gains(10) gives Random, 12, 11, 10: index 1
      // is the top gain and 3 the lowest. Window 9 shows the spread, HP 70 becoming 79 on top and
      // 77 on lowest.
      ASSERT_EQ(items.size(), 4u);
      ASSERT_EQ(p->pick(c.window, list, c.top ? items[1] : items[3]), "");
    }
    ASSERT_EQ(p->click(c.window, "Command1"), "");
    // Equal counts mean neither the picks nor the level-up click drew a random number.
    EXPECT_EQ(p->random().drawn(), drawsBefore);
    plat::Window& sheet = p->form(3);
    // One level-up takes LV from 1 to 2.
    EXPECT_EQ(sheet.text("Label16"), "2");
    // Compared as text, as the sheet holds them; e.g. window 36 on top expects MP 6 from 0, the
    // top of its 4-6 list, and 4 on lowest.
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(sheet.text(kSheetLabels[i]), std::to_string(c.values[i])) << kSheetLabels[i];
    EXPECT_EQ(sheet.text("Label23"), std::to_string(c.wt));
    EXPECT_EQ(sheet.text("Label14"), "50");  // LUK never grows
    plat::Window& panel = p->form(57);
    // The level-up leaves the panel shown with its five figures.
    EXPECT_TRUE(panel.shown());
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(panel.text("Label" + std::to_string(i + 1)), std::to_string(c.figures[i]));
  }
}

// A growth window carries its class's constants a second time: they must agree with the
// class button that opens it and with the divisor table.
TEST(GrowthRows, AgreeWithTheirClassButtonAndTheDivisorTable) {
  // A growth row repeats its class's caption, class number and WT offset; each must match the
  // button that opens the row's window.
  for (const growth::GrowthRow* r : growth::allRows()) {
    const growth::GrowthRow& row = *r;
    SCOPED_TRACE(std::string(row.caption));
    const classes::ClassButton* button = classes::buttonOpening(row.window);
    // A row no button opens fails here rather than crashing on the null below.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->caption, row.caption);
    EXPECT_EQ(button->classNo, row.classNo);
    EXPECT_EQ(button->wtOffset, row.wtOffset);
    // The menu is compared only for rows with a class change or rebirth; rows with
    // SecondAction::None skip it.
    if (row.action != growth::SecondAction::None) {
      EXPECT_EQ(button->menu, row.menu);
    }
    // The divisor is optional; only rows that hold one must agree with combat::defenceDivisor for
    // their class number.
    if (row.divisor) {
      EXPECT_EQ(*row.divisor, combat::defenceDivisor(row.classNo));
    }
  }
}

// Choosing a class shows the growth window its button names: each button's is a growth window of
// its own class.
TEST(GrowthRows, EveryClassButtonOpensAGrowthWindowOfItsClass) {
  // The reverse direction: each button's growthWindow must have a row, and that row must carry the
  // button's caption and class number.
  for (const classes::ClassButton& button : classes::kClassButtons) {
    SCOPED_TRACE(std::string(button.caption));
    // A null row for a button's window fails the assert, which names that window number.
    const growth::GrowthRow* row = growth::rowFor(button.growthWindow);
    ASSERT_NE(row, nullptr) << "Form" << button.growthWindow;
    EXPECT_EQ(row->caption, button.caption);
    EXPECT_EQ(row->classNo, button.classNo);
  }
}

// The table of top and lowest gains covers every row of the program, so a row added without its
// worked case fails here.
TEST(GrowthRows, EveryRowHasItsTopAndLowestCase) {
  for (const growth::GrowthRow* row : growth::allRows()) {
    // Exactly one of each is required: a missing case leaves 0 and a duplicated one counts 2, and
    // both fail.
    int top = 0, lowest = 0;
    for (const Case& c : kCases)
      if (c.window == row->window) ++(c.top ? top : lowest);
    EXPECT_EQ(top, 1) << "Form" << row->window;
    EXPECT_EQ(lowest, 1) << "Form" << row->window;
  }
}

}  // namespace
