// The Qt binding under faults and foreign locales: no exception leaves a Qt event handler, and
// the numbers the windows show do not follow the C library's locale that Qt sets up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <stdexcept>
#include <string>
#include <vector>

#include "session.h"

namespace {

using plat::ControlKind;

void Fault(plat::Program&, plat::Window&) { throw std::logic_error("a fault of the program"); }

// A home window whose button, activation and frame close all fail; a second window to go to.
const plat::WindowLayout* faultyCatalog(int n) {
  static const plat::WindowLayout home{
      1,
      "faults",
      {1500, 1500, 3000, 1500},
      {
          {ControlKind::Button, "Command1", "fault", {120, 120, 1200, 495}, Fault},
          {ControlKind::Button, "Command2", "fine", {1500, 120, 1200, 495}},
          {ControlKind::TextBox, "Text1", "", {120, 720, 1200, 285}},
      },
      nullptr,
      Fault,
      Fault};
  static const plat::WindowLayout other{2, "other", {6000, 1500, 3000, 1500}, {}};
  return n == 1 ? &home : n == 2 ? &other : nullptr;
}

// A handler that fails in a way the program did not foresee stops there: the exception does not
// go through Qt's event loop, and the program takes the user's next action.
TEST(QtReliability, NoExceptionLeavesAQtEventHandler) {
  Session run(std::make_unique<plat::Program>(faultyCatalog, 1), Session::Start::Later);
  plat::Program& program = *run.program;
  EXPECT_THROW(program.start(), std::logic_error);  // the home window's activation
  QApplication::processEvents();
  EXPECT_NO_THROW({
    run.click(1, "Command1");
    QApplication::processEvents();
  });
  EXPECT_EQ(program.click(1, "Command2"), "");
  program.show(2);
  QApplication::processEvents();
  EXPECT_NO_THROW({
    QTest::keyClicks(run.host.control(1, "Text1"), "12");
    QApplication::processEvents();
  });
  program.show(2);
  QApplication::processEvents();
  EXPECT_NO_THROW({
    windowOf(run, 1).activateWindow();
    QApplication::processEvents();
  });
  EXPECT_NO_THROW({
    windowOf(run, 1).close();
    QApplication::processEvents();
  });
  EXPECT_EQ(program.click(1, "Command2"), "");
}

// What a shielded handler threw is said under growth.windows once that category is turned on, and
// said nowhere while it is off (the default); the program goes on either way.
std::vector<std::string> logged;
void collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
  logged.push_back(std::string(context.category ? context.category : "") + ": " +
                   message.toStdString());
}

TEST(QtReliability, AFaultCaughtIsSaidUnderTheWindowsCategory) {
  Session run(std::make_unique<plat::Program>(faultyCatalog, 1), Session::Start::Later);
  EXPECT_THROW(run.program->start(), std::logic_error);  // the home window's activation
  QApplication::processEvents();
  const QtMessageHandler before = qInstallMessageHandler(collect);
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "turned on" : "off");
    QLoggingCategory::setFilterRules(on ? "growth.windows.debug=true" : "");
    logged.clear();
    run.click(1, "Command1");
    QApplication::processEvents();
    const auto said = std::find_if(logged.begin(), logged.end(), [](const std::string& line) {
      return line.starts_with("growth.windows: ") && line.ends_with("a fault of the program");
    });
    EXPECT_EQ(said != logged.end(), on);
    if (!on) {
      EXPECT_EQ(logged, std::vector<std::string>{});
    }
    EXPECT_FALSE(run.program->ended());
    EXPECT_EQ(run.program->click(1, "Command2"), "");
  }
  QLoggingCategory::setFilterRules("");
  qInstallMessageHandler(before);
}

// Qt takes the C library's locale from the environment. Under ps_AF (decimal separator U+066B,
// two bytes) the keypad still shows its numbers and the panel still appears, with the same
// figures as anywhere else.
TEST(QtReliability, TheFiguresPanelAppearsUnderALocaleWithATwoByteDecimalSeparator) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "ps_AF.UTF-8"), nullptr) << "run tools/setup";
  {
    Session run;
    run.click(58, "Command1");  // 重新開始
    // The keypad past 15 digits, where numbers turn to exponent form.
    run.click(1, "Command10");                              // 修改 HP
    for (int i = 0; i < 16; ++i) run.click(2, "Command9");  // 9
    auto* keypad = qobject_cast<QLabel*>(run.host.control(2, "Label1"));
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->text().toStdString(), "1E+16");
    run.click(2, "Command11");  // 倒退
    EXPECT_EQ(keypad->text().toStdString(), "1E+15");
    windowOf(run, 2).close();
    run.click(1, "Command9");   // 下一步
    run.click(3, "Command19");  // 職業
    run.click(4, "Command1");   // 男性職業
    run.click(5, "Command1");   // 士兵, divisor 1.15
    run.click(56, "Command1");  // 計算攻防
    EXPECT_TRUE(windowOf(run, 57).isVisible());
    const char* figures[] = {"34", "34", "41", "20", "27"};  // (15 + 7.5) / 1.15, (15 + 16) / 1.15
    for (int i = 0; i < 5; ++i) {
      auto* label = qobject_cast<QLabel*>(run.host.control(57, "Label" + std::to_string(i + 1)));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text().toStdString(), figures[i]) << "Label" << i + 1;
    }
    EXPECT_EQ(run.program->form(56).text("Text1"), "1.15");
  }
  std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
