// The growth window template: what every growth window does the same, driven by its row.
#include <gtest/gtest.h>

#include <string>

#include "app/forms.h"
#include "platform/program.h"

namespace {

// 領主's warning stands before its class change: shown while WT still reads the level-up's
// value, then the class change runs in full, at LV 1 as at LV 50.
TEST(GrowthTemplate, WarningBeforeEveryClassChange) {
  struct WtAtMessage : plat::Observer {
    plat::Program* p = nullptr;
    std::string wt;
    void messageBox(std::string_view) override { wt = p->form(3).text("Label23"); }
  } seen;
  auto p = app::newProgram();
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
    p->form(3).setText("Label16", std::to_string(level));
    EXPECT_EQ(p->form(3).text("Label23"), "513");
    ASSERT_EQ(p->click(21, "Command2"), "");
    ASSERT_EQ(p->messages().size(), 1u);
    EXPECT_EQ(p->messages().front(), "轉職無法改變成長率,只有WT有改變,所以請勿轉職升級");
    p->messages().clear();
    EXPECT_EQ(seen.wt, "513");
    EXPECT_EQ(p->form(3).text("Label23"), "523");
    EXPECT_TRUE(p->form(5).shown());
    EXPECT_FALSE(p->form(21).shown());
  }
}

}  // namespace
