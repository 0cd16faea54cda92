// The grids of the growth windows that have no rows yet, checked on stand-in rows against the
// windows' own layout tables: a row that picks its grid must get these rectangles, pictures and
// keyboard orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "growth/growth_window.h"

namespace {

using growth::GrowthRow;
using growth::GrowthWindow;

// Short name for growth::gains, so each gain in standIn reads g(1); as TwoCharacterItems checks,
// gains(10) offers Random, 12, 11 and 10.
constexpr auto g = growth::gains;
// Short name for std::nullopt, used for the MP list and the divisor where a row has none.
constexpr std::nullopt_t none = std::nullopt;

// Builds a row for the given window whose every offered gain comes from g(1), with an empty
// caption, class 0, WT offset 0, no divisor and menu 0, so only the MP list, the second action and
// the grid differ between calls. The row keeps the grid's address, so the grid must outlive the
// row; each test passes a grid from the growth namespace.
GrowthRow standIn(int window, const growth::Grid& grid, bool mp, growth::SecondAction action) {
  return {.window = window,
          .caption = "",
          .classNo = 0,
          .gains = {.HP = g(1),
                    .MP = mp ? std::optional(g(1)) : none,
                    .STR = g(1),
                    .VIT = g(1),
                    .INT = g(1),
                    .MEN = g(1),
                    .AGI = g(1),
                    .DEX = g(1)},
          .wtOffset = 0,
          .divisor = none,
          .action = action,
          .menu = 0,
          .grid = &grid};
}

// One expected control of a layout, by name; a zero-width rect, as kAbsent, means the layout must
// not have that control at all.
struct Place {
  const char* control;
  plat::Rect rect;
  const char* text = nullptr;  // a picture's image, where it matters
};

// Checks the client area, then each place by name, then the whole keyboard order as control names
// joined by single spaces.
void expectLayout(const plat::WindowLayout& layout, plat::Rect client,
                  const std::vector<Place>& places, const std::string& order) {
  // Comparing the four fields as vectors shows all of them in one failure message.
  EXPECT_EQ((std::vector{client.left, client.top, client.width, client.height}),
            (std::vector{layout.client.left, layout.client.top, layout.client.width,
                         layout.client.height}));
  for (const Place& place : places) {
    SCOPED_TRACE(place.control);
    const int i = layout.indexOf(place.control);
    // A zero width marks a control the grid leaves out, so indexOf must report -1 for it.
    if (place.rect.width == 0) {
      EXPECT_EQ(i, -1);
      continue;
    }
    // ASSERT rather than EXPECT: with -1 the index below would read outside controls.
    ASSERT_GE(i, 0);
    const plat::ControlLayout& c = layout.controls[static_cast<std::size_t>(i)];
    EXPECT_EQ((std::vector{place.rect.left, place.rect.top, place.rect.width, place.rect.height}),
              (std::vector{c.rect.left, c.rect.top, c.rect.width, c.rect.height}));
    // The text is checked only when the place names one; Label1 in Maiden checks just its rect.
    if (place.text) {
      EXPECT_EQ(c.text, place.text);
    }
  }
  std::string found;
  // Turns tab indices into names; for Maiden this builds "Combo1 Combo2 … Combo8 Command1" with no
  // leading space.
  for (int i : layout.tabOrder())
    found +=
        (found.empty() ? "" : " ") + std::string(layout.controls[static_cast<std::size_t>(i)].name);
  EXPECT_EQ(found, order);
}

// All fields zero, so its width is 0 and expectLayout expects the control to be missing.
const plat::Rect kAbsent = {};
const auto kNone = growth::SecondAction::None;
const auto kChange = growth::SecondAction::ClassChange;
const auto kRebirth = growth::SecondAction::Rebirth;

// Window 36 with an MP list and no second action: no Command2, four pictures down the left edge
// 480 apart (120, 600, 1080, 1560), and all eight lists before Command1 in the keyboard order.
TEST(GrowthGrids, Maiden) {
  const GrowthWindow w(standIn(36, growth::kMaidenGrid, true, kNone));
  expectLayout(w.layout, {4320, 2175, 4050, 2010},
               {{"Image1", {120, 120, 240, 390}, "maiden-red"},
                {"Image2", {120, 600, 240, 390}, "maiden-green"},
                {"Image3", {120, 1080, 240, 390}, "maiden-blue"},
                {"Image4", {120, 1560, 240, 390}, "maiden-white"},
                {"Label1", {600, 120, 495, 255}},
                {"Combo2", {1080, 480, 1095, 315}},
                {"Label5", {600, 1560, 495, 255}},
                {"Label6", {2400, 120, 495, 255}},
                {"Combo8", {2880, 840, 1095, 315}},
                {"Command1", {2400, 1320, 1575, 495}},
                {"Command2", kAbsent}},
               "Combo1 Combo2 Combo3 Combo4 Combo5 Combo6 Combo7 Combo8 Command1");
}

TEST(GrowthGrids, RebirthWindowsAndTheirOwnOrders) {
  // Without an MP list Combo2 drops out of the keyboard order; the client is compared with itself,
  // so only the controls and the order are checked here.
  const GrowthWindow skeleton(standIn(22, growth::kEdgePictureGrid, false, kRebirth));
  expectLayout(skeleton.layout, skeleton.layout.client,
               {{"Image1", {0, 120, 480, 480}, "skeleton"},
                {"Label2", kAbsent},
                {"Command2", {2280, 1560, 1575, 255}}},
               "Combo1 Combo3 Combo4 Combo5 Combo6 Combo7 Combo8 Command1 Command2");
  // The rebirth action's second button carries the text 重生.
  EXPECT_EQ(
      skeleton.layout.controls[static_cast<std::size_t>(skeleton.layout.indexOf("Command2"))].text,
      "重生");
  // Set as the row's focus, this order replaces the template grid's own: the expected order below
  // is exactly this array.
  static constexpr std::string_view kDragonRiderOrder[] = {
      "Command2", "Command1", "Combo7", "Combo6", "Combo5",
      "Combo4",   "Combo3",   "Combo2", "Combo1", "Combo8"};
  GrowthRow rider = standIn(27, growth::kTemplateGrid, true, kChange);
  rider.focus = kDragonRiderOrder;
  const GrowthWindow w(rider);
  expectLayout(w.layout, {4155, 2055, 3960, 1950}, {{"Image1", {120, 120, 240, 420}}},
               "Command2 Command1 Combo7 Combo6 Combo5 Combo4 Combo3 Combo2 Combo1 Combo8");
}

}  // namespace

#include "app/forms.h"
#include "platform/program.h"

namespace {

// 領主's warning stands before its class change: shown while WT still reads the level-up's
// value, then the class change runs in full, at LV 1 as at LV 50.
TEST(GrowthTemplate, WarningBeforeEveryClassChange) {
  // Records WT, form 3's Label23, at the moment a message box appears, so the test can see which
  // value the warning was shown under.
  struct WtAtMessage : plat::Observer {
    plat::Program* p = nullptr;
    std::string wt;
    void messageBox(std::string_view) override { wt = p->form(3).text("Label23"); }
  } seen;
  auto p = app::newProgram();
  // The callback reads p, so it is set and the observer attached before start can produce any
  // message.
  seen.p = p.get();
  p->setObserver(&seen);
  p->start();
  ASSERT_EQ(p->click(58, "Command1"), "");
  ASSERT_EQ(p->click(1, "Command9"), "");  // AGI 32
  ASSERT_EQ(p->click(3, "Command19"), "");
  ASSERT_EQ(p->click(4, "Command1"), "");
  for (int level : {1, 50}) {
    SCOPED_TRACE(level);
    ASSERT_EQ(p->click(5, "Command13"), "");
    // Setting LV just before the class change shows the warning and the change act alike at LV 1
    // and LV 50.
    p->form(3).setText("Label16", std::to_string(level));
    EXPECT_EQ(p->form(3).text("Label23"), "513");
    ASSERT_EQ(p->click(21, "Command2"), "");
    ASSERT_EQ(p->messages().size(), 1u);
    EXPECT_EQ(p->messages().front(), "轉職無法改變成長率,只有WT有改變,所以請勿轉職升級");
    // Clearing keeps the next level's size check counting only its own warning.
    p->messages().clear();
    // The warning saw WT still at 513, the level-up's value; the class change afterwards moves it
    // to 523.
    EXPECT_EQ(seen.wt, "513");
    EXPECT_EQ(p->form(3).text("Label23"), "523");
    EXPECT_TRUE(p->form(5).shown());
    EXPECT_FALSE(p->form(21).shown());
  }
}

}  // namespace

namespace {

// The rule's range, two-character texts included.
TEST(GainRanges, TwoCharacterItems) {
  // Items run Random, then highest to lowest, so matches[0] holds the top gain "12" and randomBase
  // is the lowest, 10.
  const growth::GainRange hp = growth::gains(10);
  EXPECT_EQ(hp.items, (std::array<std::string_view, 4>{"Random", "12", "11", "10"}));
  EXPECT_EQ(hp.matches[0].text, "12");
  EXPECT_EQ(hp.randomBase, 10);
}

}  // namespace
