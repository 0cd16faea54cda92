// The female class change, step by step as the window system hears it: WT, the menu's gates
// (every gated button shut in the menu's order, then each whose minima hold opened), the menu
// shown, then the growth window, the attack/defence window and the panel hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/forms.h"
#include "platform/program.h"

namespace {

struct Recorder : plat::Observer {
  std::vector<std::string> events;
  static std::string name(plat::Window& w) { return "Form" + std::to_string(w.number()); }
  static std::string control(plat::Window& w, int i) {
    return name(w) + "." + std::string(w.layout().controls[static_cast<std::size_t>(i)].name);
  }
  void shown(plat::Window& w) override { events.push_back("show " + name(w)); }
  void hidden(plat::Window& w) override { events.push_back("hide " + name(w)); }
  void textChanged(plat::Window& w, int i) override {
    events.push_back(control(w, i) + " = " + w.text(i));
  }
  void enabledChanged(plat::Window& w, int i) override {
    events.push_back(control(w, i) + (w.enabled(i) ? " on" : " off"));
  }
};

TEST(FemaleClassChange, StepsInOrder) {
  auto p = app::newProgram();
  p->start();
  ASSERT_EQ(p->click(58, "Command1"), "");
  ASSERT_EQ(p->click(1, "Command9"), "");
  plat::Window& sheet = p->form(3);
  // Every gate of the female menu open when the menu is shown ...
  for (const char* label :
       {"Label19", "Label21", "Label8", "Label9", "Label10", "Label11", "Label12", "Label13"})
    sheet.setText(label, "999");
  ASSERT_EQ(p->click(3, "Command19"), "");
  ASSERT_EQ(p->click(4, "Command2"), "");
  ASSERT_EQ(p->click(6, "Command14"), "");
  ASSERT_EQ(p->click(25, "Command1"), "");  // shows the panel
  // ... and only 魔法戰士's minima met at the class change.
  for (const char* label : {"Label19", "Label21", "Label10", "Label11"}) sheet.setText(label, "1");
  sheet.setText("Label8", "44");
  sheet.setText("Label9", "46");
  sheet.setText("Label12", "45");
  sheet.setText("Label13", "42");

  Recorder seen;
  p->setObserver(&seen);
  ASSERT_EQ(p->click(25, "Command2"), "");
  p->setObserver(nullptr);

  const std::vector<std::string> expected = {
      "Form3.Label23 = 500", "Form6.Command14 off", "Form6.Command15 off", "Form6.Command16 off",
      "Form6.Command17 off", "Form6.Command18 off", "Form6.Command19 off", "Form6.Command20 off",
      "Form6.Command21 off", "Form6.Command2 off",  "Form6.Command14 on",  "show Form6",
      "hide Form25",         "hide Form56",         "hide Form57",
  };
  EXPECT_EQ(seen.events, expected);
}

}  // namespace
