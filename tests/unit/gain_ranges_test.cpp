// The gain ranges as a user meets them: every number a growth list offers is what the level-up
// adds, and "Random" adds from the lowest offered number to the highest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/forms.h"
#include "growth/rows/rows.h"
#include "platform/program.h"

namespace {

// The sheet's label that each list, Combo1 to Combo8, grows.
const char* const kGrownLabels[] = {"Label19", "Label21", "Label8",  "Label9",
                                    "Label10", "Label11", "Label12", "Label13"};

// The largest float below 1: the highest draw the random source can give.
constexpr float kHighestDraw = 0.99999994f;

TEST(GainRanges, EveryOfferedGainIsWhatTheLevelUpAdds) {
  auto p = app::newProgram();
  p->start();
  int twoDigitItems = 0;
  for (const growth::GrowthRow* row : growth::allRows()) {
    const int n = row->window;
    // A fresh sheet for each window keeps the level far below the cap.
    ASSERT_EQ(p->click(58, "Command1"), "");
    ASSERT_EQ(p->click(1, "Command9"), "");
    p->show(n);
    plat::Window& w = p->form(n);
    plat::Window& sheet = p->form(3);
    std::vector<std::string> lists;
    for (int i = 1; i <= 8; ++i)
      if (w.has("Combo" + std::to_string(i))) lists.push_back("Combo" + std::to_string(i));
    // One list at a time: the others hold a text that matches no gain, so they add nothing.
    for (const std::string& list : lists) ASSERT_EQ(p->type(n, list, "-"), "");
    for (const std::string& list : lists) {
      SCOPED_TRACE("Form" + std::to_string(n) + "." + list);
      const std::string label = kGrownLabels[std::stoi(list.substr(5)) - 1];
      const std::vector<std::string> items = w.items(w.index(list));
      ASSERT_EQ(items.size(), 4u);
      ASSERT_EQ(items[0], "Random");
      std::vector<int> offered;
      auto added = [&] {
        const int before = std::stoi(sheet.text(label));
        EXPECT_EQ(p->click(n, "Command1"), "");
        return std::stoi(sheet.text(label)) - before;
      };
      for (std::size_t k = 1; k < items.size(); ++k) {
        ASSERT_EQ(p->pick(n, list, items[k]), "");
        offered.push_back(std::stoi(items[k]));
        EXPECT_EQ(added(), offered.back()) << items[k];
        if (items[k].size() == 2) ++twoDigitItems;
      }
      ASSERT_EQ(p->pick(n, list, "Random"), "");
      p->random().script(0);
      EXPECT_EQ(added(), *std::ranges::min_element(offered)) << "Random at its lowest draw";
      p->random().script(kHighestDraw);
      EXPECT_EQ(added(), *std::ranges::max_element(offered)) << "Random at its highest draw";
      ASSERT_EQ(p->type(n, list, "-"), "");
    }
  }
  EXPECT_GT(twoDigitItems, 0);  // the texts of two characters are among them
}

}  // namespace
