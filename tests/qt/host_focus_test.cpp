// Activation and the keyboard focus through the Qt binding, offscreen: both ways between the
// window system and the program, one way per cause, and the user's own moves of the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <string>
#include <utility>

#include "session.h"
#include "small_program.h"

namespace {

TEST(QtHost, ActivationGoesBothWays) {
  Session run;
  run.click(58, "Command1");
  QApplication::processEvents();
  EXPECT_EQ(run.program->active(), 1);
  EXPECT_EQ(QApplication::activeWindow(), run.host.widget(1));

  // The user brings the home window to the front.
  windowOf(run, 58).activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(run.program->active(), 58);
}

// Counts the activations that reach each top-level window, and the raises asked for it.
class ActivationCounter final : public QObject {
 public:
  ActivationCounter() { qApp->installEventFilter(this); }
  ~ActivationCounter() override { qApp->removeEventFilter(this); }
  int of(QWidget* w) const { return count_.contains(w) ? count_.at(w) : 0; }
  int total() const { return sum(count_); }
  int raisesOf(QWidget* w) const { return raises_.contains(w) ? raises_.at(w) : 0; }
  int raises() const { return sum(raises_); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!o->isWidgetType() || !static_cast<QWidget*>(o)->isWindow()) return false;
    if (e->type() == QEvent::WindowActivate) ++count_[o];
    if (e->type() == QEvent::ZOrderChange) ++raises_[o];  // QWidget::raise() sends it
    return false;
  }

 private:
  static int sum(const std::map<QObject*, int>& counts) {
    int n = 0;
    for (const auto& [w, c] : counts) n += c;
    return n;
  }
  std::map<QObject*, int> count_;
  std::map<QObject*, int> raises_;
};

// A handler's windows appear when it ends and the last one shown is activated; an activation
// that the window system reports is told to the program and never answered, however soon it
// follows the program's own; and nothing goes on once the events are handled.
TEST(QtHost, ActivationFlowsOneWay) {
  Session run(std::make_unique<plat::Program>(small::catalog, 1));
  ActivationCounter activations;
  run.click(1, "Command3");  // shows 2, then 3
  QTest::qWait(50);
  EXPECT_EQ(run.program->active(), 3);
  EXPECT_EQ(QApplication::activeWindow(), run.host.widget(3));
  EXPECT_LE(activations.of(run.host.widget(3)), 1);
  EXPECT_EQ(activations.raisesOf(run.host.widget(3)), 1);
  const int settled = activations.total();
  const int raised = activations.raises();
  QTest::qWait(200);
  EXPECT_EQ(activations.total(), settled);

  // The window manager activates window 2 at once: the program believes it, and asks for nothing,
  // not even to raise the window that the window manager chose to activate (a window manager that
  // activates without raising would see its choice overruled).
  const std::string before = controlOf<QLabel>(run, 2, "Label1").text().toStdString();
  windowOf(run, 2).activateWindow();
  QTest::qWait(50);
  EXPECT_EQ(run.program->active(), 2);
  EXPECT_EQ(controlOf<QLabel>(run, 2, "Label1").text().toStdString(),
            std::to_string(std::stoi(before) + 1));
  EXPECT_EQ(QApplication::activeWindow(), run.host.widget(2));
  EXPECT_EQ(activations.total(), settled + 1);
  EXPECT_EQ(activations.raises(), raised);
  QTest::qWait(200);
  EXPECT_EQ(activations.total(), settled + 1);
  EXPECT_EQ(activations.raises(), raised);
  EXPECT_EQ(QApplication::activeWindow(), run.host.widget(2));

  // A handler hides the active window and the user activates another at once.
  windowOf(run, 3).activateWindow();
  QTest::qWait(50);
  run.click(3, "Command1");
  windowOf(run, 1).activateWindow();
  QTest::qWait(50);
  EXPECT_EQ(run.program->active(), 1);

  // Both are shown already: the program brings the last one to the front again.
  windowOf(run, 1).activateWindow();
  QTest::qWait(50);
  EXPECT_EQ(run.program->active(), 1);
  run.click(1, "Command3");
  QTest::qWait(50);
  EXPECT_EQ(run.program->active(), 3);
  EXPECT_EQ(QApplication::activeWindow(), run.host.widget(3));
}

// The widgets' focus is the windows' focus: what the user moves reaches the program, what Qt
// moves by itself when it disables the focused button does not, and a window shown again has it
// where the program keeps it.
TEST(QtHost, FocusFollowsTheProgram) {
  Session run;
  auto focusIn = [&](int n) {
    const plat::Window& w = run.program->form(n);
    return w.focus() < 0 ? std::string() : std::string(w.layout().controls[w.focus()].name);
  };
  auto qtFocus = [&](int n) {
    const QWidget* focus = windowOf(run, n).focusWidget();
    return focus ? focus->objectName().toStdString() : std::string("(none)");
  };
  run.click(58, "Command1");  // 重新開始
  QTest::qWait(20);
  EXPECT_EQ(qtFocus(1), "Command8");

  // The program disables the focused button from outside any handler, where nothing turns a
  // user's Tab away: Qt moves the widget focus on, as a Tab would, and that is not the user's
  // move. The button enabled again has the focus back.
  plat::Window& entry = run.program->form(1);
  entry.setEnabled("Command8", false);
  EXPECT_NE(qtFocus(1), "Command8");
  EXPECT_EQ(focusIn(1), "Command8");
  entry.setEnabled("Command8", true);
  EXPECT_EQ(qtFocus(1), "Command8");

  // The user tabs twice: LV's "修改", HP's, MP's.
  QTest::keyClick(&windowOf(run, 1), Qt::Key_Tab);
  QTest::keyClick(&windowOf(run, 1), Qt::Key_Tab);
  EXPECT_EQ(focusIn(1), "Command11");

  // STR's "修改" opens the keypad; its button goes disabled under the focus and Qt moves that.
  run.click(1, "Command1");
  EXPECT_EQ(focusIn(1), "Command1");
  run.click(2, "Command4");
  run.click(2, "Command5");
  run.click(2, "Command12");  // 輸入
  QTest::qWait(20);
  EXPECT_EQ(controlOf<QLabel>(run, 1, "Label8").text(), "45");
  EXPECT_EQ(focusIn(1), "Command1");
  EXPECT_EQ(qtFocus(1), "Command1");

  // The class menu after "轉職": on the class the user chose, although its gate disabled it
  // for a moment and Qt moved the focus on then.
  run.click(1, "Command9");  // 下一步
  plat::Window& sheet = run.program->form(3);
  for (auto [label, value] : {std::pair{"Label8", "45"}, {"Label9", "44"}, {"Label13", "46"}})
    sheet.setText(label, value);
  run.click(3, "Command19");  // 職業
  run.click(4, "Command1");   // 男性職業
  run.click(5, "Command2");   // 騎士
  run.click(10, "Command2");  // 轉職
  QTest::qWait(20);
  EXPECT_TRUE(windowOf(run, 5).isVisible());
  EXPECT_EQ(focusIn(5), "Command2");
  EXPECT_EQ(qtFocus(5), "Command2");
  // The program moves the focus of a window while it is hidden: the widget follows.
  run.click(5, "Command13");  // 領主
  run.program->form(5).setFocus(run.program->form(5).index("Command27"));
  EXPECT_EQ(qtFocus(5), "Command27");
}

// The window the user brings to the front settles its keyboard focus as a window shown does: the
// sheet, brought back while the class-group menu is open, has its 職業 disabled under the focus,
// and the focus goes to the first control of its keyboard order that takes it.
TEST(QtHost, TheWindowBroughtToTheFrontSettlesItsFocus) {
  Session run;
  run.click(58, "Command1");  // 重新開始
  run.click(1, "Command9");   // 下一步
  run.click(3, "Command19");  // 職業
  QApplication::processEvents();
  windowOf(run, 3).activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(run.program->active(), 3);
  const plat::Window& sheet = run.program->form(3);
  EXPECT_FALSE(sheet.enabled(sheet.index("Command19")));
  EXPECT_EQ(sheet.focus(), sheet.index("Command1"));
  EXPECT_EQ(windowOf(run, 3).focusWidget(), run.host.control(3, "Command1"));
}

// A click on a control that takes the focus moves the window's focus there, as the user's move:
// the program hears it.
TEST(QtHost, AClickThatMovesTheFocusIsTheUsers) {
  struct Case {
    int window;
    const char* control;
  };
  for (const Case& c : {Case{58, "Text1"}, Case{9, "Combo3"}}) {
    SCOPED_TRACE(std::string("Form") + std::to_string(c.window) + "." + c.control);
    Session run;
    run.program->show(c.window);
    QApplication::processEvents();
    const plat::Window& w = run.program->form(c.window);
    ASSERT_NE(w.focus(), w.index(c.control));
    QWidget* control = run.host.control(c.window, c.control);
    ASSERT_NE(control, nullptr);
    if (auto* combo = qobject_cast<QComboBox*>(control)) control = combo->lineEdit();
    QTest::mouseClick(control, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w.focus(), w.index(c.control));
  }
}

}  // namespace
