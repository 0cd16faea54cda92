// The Qt binding against the real windows, offscreen: the windows as built, clicks and message
// boxes through the binding, closing from the frame, the range of window numbers and every
// window's keyboard order.
#include "platform/qt/qt_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/forms.h"
#include "app/start_window.h"
#include "platform/qt/application.h"
#include "platform/qt/console.h"
#include "session.h"

namespace {

using plat::ControlKind;
using plat::ControlLayout;

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The keyboard order the headless window holds.
std::vector<std::string> designedTabOrder(const plat::WindowLayout& layout) {
  std::vector<std::string> names;
  for (int i : layout.tabOrder()) names.emplace_back(layout.controls[i].name);
  return names;
}

// Tab from the first control round the window, naming the window's own controls it passes.
std::vector<std::string> tabOrder(QWidget* first, const std::map<QWidget*, std::string>& names) {
  std::vector<std::string> seen;
  QWidget* w = first;
  do {
    if (auto it = names.find(w); it != names.end() && (w->focusPolicy() & Qt::TabFocus))
      seen.push_back(it->second);
    w = w->nextInFocusChain();
  } while (w != first);
  return seen;
}

TEST(QtHost, EveryWindowIsBuiltAsDesigned) {
  Session run;
  run.eachWindow([&](int n, const plat::WindowLayout& layout, QWidget& window) {
    QWidget* win = &window;
    EXPECT_EQ(win->windowTitle(), qs(layout.title));
    EXPECT_EQ(win->geometry(), pixels(layout.client));
    EXPECT_EQ(win->minimumSize(), win->maximumSize());

    std::map<QWidget*, std::string> names;
    for (const ControlLayout& c : layout.controls) {
      SCOPED_TRACE(std::string(c.name));
      QWidget* w = run.host.control(n, c.name);
      ASSERT_NE(w, nullptr);
      names[w] = c.name;
      // A one-line label whose text does not fit its box as designed takes a place in its row
      // (where its text stands: caption_size_test.cpp).
      const auto* label = qobject_cast<QLabel*>(w);
      if (label && !label->wordWrap() && w->geometry() != pixels(c.rect)) {
        const QRect room = pixels(plat::rowRoom(layout, layout.indexOf(c.name)));
        EXPECT_EQ(w->height(), pixels(c.rect).height());
        EXPECT_GE(w->x(), room.left());
        EXPECT_LE(w->x() + w->width(), room.left() + room.width());
      } else {
        EXPECT_EQ(w->geometry(), pixels(c.rect));
      }
      EXPECT_EQ(w->accessibleName(), qs(c.name));
      // A holder box sits under the control covering it: the user never sees or reaches it.
      // A text box shows the start of its text, as a reader expects.
      if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        EXPECT_EQ(edit->cursorPosition(), 0);
      }
      if (c.behind) {
        EXPECT_NE(win->childAt(w->geometry().center()), w);
      }
      if (c.kind == ControlKind::ComboBox && c.name.starts_with("Combo")) {
        const std::string label = "Label" + std::string(c.name.substr(5));
        if (auto* l = qobject_cast<QLabel*>(run.host.control(n, label))) {
          EXPECT_EQ(l->buddy(), w);
        }
      }
    }

    const std::vector<std::string> designed = designedTabOrder(layout);
    if (designed.empty()) return;
    QWidget* first = run.host.control(n, designed.front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tabOrder(first, names), designed);
    QWidget* focus = win->focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == first || first->isAncestorOf(focus)) << focus->objectName().toStdString();
  });
}

TEST(QtHost, ClicksReachTheProgramAndHandlerTextsShowAtOnce) {
  Session run;
  run.click(58, "Command1");  // 重新開始
  EXPECT_TRUE(windowOf(run, 1).isVisible());
  // The restart created every window, but only the ones shown got widgets.
  for (int n = 2; n < 58; ++n) EXPECT_EQ(run.host.widget(n), nullptr) << "Form" << n;

  run.click(1, "Command8");  // 修改 LV
  EXPECT_FALSE(controlOf<QPushButton>(run, 1, "Command9").isEnabled());
  run.click(2, "Command1");
  run.click(2, "Command2");
  EXPECT_EQ(controlOf<QLabel>(run, 2, "Label1").text(), "12");
  run.click(2, "Command12");  // 輸入
  EXPECT_EQ(controlOf<QLabel>(run, 1, "Label16").text(), "12");
  EXPECT_FALSE(windowOf(run, 2).isVisible());
  EXPECT_TRUE(controlOf<QPushButton>(run, 1, "Command9").isEnabled());
}

TEST(QtHost, MessageBoxesGoThroughTheHook) {
  Session run;
  run.click(58, "Command1");
  run.click(1, "Command8");
  run.click(2, "Command10");  // 0
  run.click(2, "Command12");  // 輸入
  EXPECT_EQ(run.messages, std::vector<std::string>{"請輸入1~50的數字"});
  EXPECT_EQ(controlOf<QLabel>(run, 2, "Label1").text(), "0");
}

// The level-up writes the raised level before its cap message: the sheet shows 51 meanwhile.
TEST(QtHost, TheSheetShowsTheRaisedLevelUnderTheCapMessage) {
  Session run;
  QString shownLevel;
  // The hook runs inside a click, where nothing may be thrown.
  run.host.setMessageBoxHook([&](std::string_view) {
    if (auto* level = run.get<QLabel>(3, "Label16")) shownLevel = level->text();
  });
  run.click(58, "Command1");
  run.click(1, "Command9");  // 下一步
  run.program->form(3).setText("Label16", "50");
  run.click(3, "Command19");  // 職業
  run.click(4, "Command1");   // 男性職業
  run.click(5, "Command1");   // 士兵
  run.click(9, "Command1");   // LV UP
  EXPECT_EQ(shownLevel, "51");
  EXPECT_EQ(controlOf<QLabel>(run, 3, "Label16").text(), "50");
  EXPECT_TRUE(windowOf(run, 57).isVisible());
}

TEST(QtHost, ClosingFromTheFrameAsksTheProgram) {
  Session run;
  run.click(58, "Command1");
  run.click(1, "Command8");
  EXPECT_FALSE(windowOf(run, 2).close());
  EXPECT_FALSE(windowOf(run, 2).isVisible());
  EXPECT_TRUE(controlOf<QPushButton>(run, 1, "Command8").isEnabled());
  EXPECT_FALSE(run.program->ended());

  windowOf(run, 1).close();  // an ordinary window only hides
  EXPECT_FALSE(windowOf(run, 1).isVisible());
  EXPECT_FALSE(run.program->ended());

  windowOf(run, 58).close();
  EXPECT_TRUE(run.program->ended());
}

// The last window number the program has takes a widget; the number past it is no window's.
TEST(QtHost, WindowNumbersEndWithTheProgramsLast) {
  constexpr int kLast = plat::Program::kMaxWindows - 1;
  static const plat::WindowLayout last{
      kLast,
      "last",
      {1500, 1500, 3000, 1500},
      {{ControlKind::Button, "Command1", "ok", {120, 120, 1200, 495}}}};
  Session run(
      std::make_unique<plat::Program>([](int n) { return n == kLast ? &last : nullptr; }, kLast));
  EXPECT_NE(run.host.widget(kLast), nullptr);
  EXPECT_NE(run.host.control(kLast, "Command1"), nullptr);
  for (int n : {kLast + 1, 0, -1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(run.host.widget(n), nullptr);
    EXPECT_EQ(run.host.control(n, "Command1"), nullptr);
  }
}

// The keyboard orders that the scenario files expect, by window number.
std::map<int, std::vector<std::string>> expectedTabOrders() {
  std::map<int, std::vector<std::string>> orders;
  const QDir dir(QStringLiteral(GROWTH_SCENARIOS));
  for (const QString& name : dir.entryList({QStringLiteral("*.scenario")})) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    while (!file.atEnd()) {
      const QStringList words = QString::fromUtf8(file.readLine()).simplified().split(' ');
      if (words.size() < 3 || words[0] != "expect" || words[2] != "taborder" ||
          !words[1].startsWith("Form"))
        continue;
      std::vector<std::string>& order = orders[words[1].mid(4).toInt()];
      order.clear();
      for (qsizetype k = 3; k < words.size(); ++k) order.push_back(words[k].toStdString());
    }
  }
  return orders;
}

// Tab goes round every window in the order its scenario file expects: the window's focus chain,
// walked from the window itself, passes its tab stops in that order, from the first round to it
// again.
TEST(QtHost, EveryWindowsTabChainIsTheExpectedOrder) {
  const std::map<int, std::vector<std::string>> expected = expectedTabOrders();
  ASSERT_FALSE(expected.empty()) << "no scenario files in " << GROWTH_SCENARIOS;
  Session run;
  run.eachWindow([&](int n, const plat::WindowLayout& layout, QWidget& win) {
    const auto want = expected.find(n);
    ASSERT_NE(want, expected.end()) << "no scenario expects this window's keyboard order";
    std::map<const QWidget*, std::string> names;
    for (const ControlLayout& c : layout.controls) names[run.host.control(n, c.name)] = c.name;
    std::vector<std::string> chain;
    for (QWidget* w = win.nextInFocusChain(); w != &win; w = w->nextInFocusChain())
      if (auto it = names.find(w); it != names.end() && (w->focusPolicy() & Qt::TabFocus))
        chain.push_back(it->second);
    if (!want->second.empty()) {
      const auto first = std::find(chain.begin(), chain.end(), want->second.front());
      ASSERT_NE(first, chain.end()) << want->second.front() << " is no tab stop";
      std::rotate(chain.begin(), first, chain.end());
    }
    EXPECT_EQ(chain, want->second);
  });
}

}  // namespace

int main(int argc, char** argv) {
  plat::qt::installQuietMessages();
  QApplication application(argc, argv);
  plat::qt::setUpApplication();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
