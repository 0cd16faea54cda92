// The Qt binding against the real windows, offscreen: layout, focus, both directions of the
// binding, message boxes, closing from the frame and the editable lists.
#include "platform/qt/qt_host.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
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

// A one-line label's text shows whole in the label's own font: its line fits the label.
testing::AssertionResult labelTextFits(const QLabel& label) {
  const QFontMetrics fm(label.font());
  const QSize need(fm.horizontalAdvance(label.text()), fm.height());
  const int px = QFontInfo(label.font()).pixelSize();
  if (need.width() <= label.width() && need.height() <= label.height() && px >= 8)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << '"' << label.text().toStdString() << "\" at " << px << " px needs " << need.width()
         << "x" << need.height() << ", has " << label.width() << "x" << label.height();
}

// The columns of device pixels, in the window, where the label's text leaves ink: the label drawn
// with and without its text.
std::optional<std::pair<int, int>> inkColumns(QLabel& label) {
  const QString text = label.text();
  const QImage with = label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  label.setText(QString());
  const QImage without = label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  label.setText(text);
  int first = with.width(), last = -1;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      if (with.pixel(x, y) != without.pixel(x, y)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  if (last < 0) return std::nullopt;
  const int offset = qRound(label.x() * label.devicePixelRatioF());
  return std::pair(offset + first, offset + last);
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

// A number reads as the number it is. One that fits its label keeps the label's box and is drawn
// from its left edge; a wider one takes the free width of its row and is drawn with the middle of
// its ink (found in the label as drawn, at the screen's device pixel ratio) on the middle of the
// box, at the regular size while the row has room for it, then smaller; where even that is too
// narrow it marks the cut with "…" after its leading digits and keeps its exponent, so that it
// never reads as another number.
TEST(QtHost, NumbersStayReadable) {
  Session run;
  run.click(58, "Command1");  // 重新開始
  run.click(1, "Command9");   // 下一步: the sheet
  run.click(3, "Command19");  // 職業
  run.click(4, "Command1");   // 男性職業
  run.click(5, "Command1");   // 士兵
  run.click(58, "Command1");
  run.click(1, "Command8");  // 修改 LV: the keypad
  const QString cut = QStringLiteral("\u2026");
  struct Case {
    int window;
    const char* label;
    const char* number;
    bool whole;  // shows every digit
  };
  const Case cases[] = {
      // Nothing else stands on the keypad's row: up to sixteen digits show whole.
      {2, "Label1", "7", true},
      {2, "Label1", "999", true},
      {2, "Label1", "123456", true},
      {2, "Label1", "12345678", true},
      {2, "Label1", "123456789012345", true},
      {2, "Label1", "1E+15", true},
      {2, "Label1", "1.23456789012346E+15", true},
      {2, "Label1", "7.77777777777778E+15", true},
      // The sheet's values have a caption on their left and a button on their right.
      {3, "Label19", "1000", true},
      {3, "Label19", "123456", true},
      {3, "Label19", "0.333333333333333", false},
      {3, "Label19", "1.23456789012346E+15", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Form") + std::to_string(c.window) + "." + c.label + " " + c.number);
    const plat::WindowLayout& layout = run.program->form(c.window).layout();
    const QRect designed = pixels(layout.controls[layout.indexOf(c.label)].rect);
    run.program->form(c.window).setText(c.label, c.number);
    QLabel& label = controlOf<QLabel>(run, c.window, c.label);
    const QString n = QString::fromLatin1(c.number);
    const QString shown = label.text();
    const QRect place = label.geometry();
    const QRect room = pixels(plat::rowRoom(layout, layout.indexOf(c.label)));
    const qreal ratio = label.devicePixelRatioF();

    // In its row, clear of every other control.
    EXPECT_EQ(place.top(), designed.top());
    EXPECT_EQ(place.height(), designed.height());
    EXPECT_TRUE(windowOf(run, c.window).rect().contains(place));
    for (const ControlLayout& other : layout.controls) {
      if (other.name != c.label) {
        EXPECT_FALSE(pixels(other.rect).intersects(place)) << other.name;
      }
    }
    const auto ink = inkColumns(label);
    ASSERT_TRUE(ink) << "no ink";
    const std::string inkText =
        "ink in device pixels " + std::to_string(ink->first) + " to " + std::to_string(ink->second);
    const QFont regular = label.parentWidget()->font();
    const int regularWidth = QFontMetrics(regular).size(0, n).width();
    if (regularWidth <= designed.width()) {
      EXPECT_EQ(place, designed);
      EXPECT_GE(ink->first / ratio, designed.left()) << inkText;
      EXPECT_LE(ink->first / ratio, designed.left() + 1) << inkText;
    } else {
      // Within half a pixel (a device pixel at ratio 2): the middle of an ink an odd number of
      // pixels wide falls on a pixel's middle, the middle of a box an even number wide between two.
      const qreal middle = (ink->first + ink->second + 1) / 2.0 / ratio;
      EXPECT_NEAR(middle, designed.left() + designed.width() / 2.0, 0.5) << inkText;
    }
    if (regularWidth <= room.width()) {
      EXPECT_EQ(QFontInfo(label.font()).pixelSize(), QFontInfo(regular).pixelSize());
    }
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(shown), label.width());

    EXPECT_EQ(shown == n, c.whole) << shown.toStdString();
    if (shown == n) continue;
    ASSERT_TRUE(shown.contains(cut)) << shown.toStdString();
    const QString front = shown.left(shown.indexOf(cut));
    EXPECT_TRUE(n.startsWith(front)) << shown.toStdString();
    EXPECT_FALSE(front.endsWith('.')) << shown.toStdString();
    if (n.contains('E')) {
      EXPECT_TRUE(shown.endsWith(n.mid(n.indexOf('E')))) << shown.toStdString();
    }
  }
  // Sixteen sevens typed on the keys, and a number that fits takes the box again.
  plat::Window& keypad = run.program->form(2);
  keypad.setText("Label1", "0");
  for (int k = 0; k < 16; ++k) run.click(2, "Command7");
  EXPECT_EQ(keypad.text("Label1"), "7.77777777777778E+15");
  EXPECT_EQ(controlOf<QLabel>(run, 2, "Label1").text(), "7.77777777777778E+15");
  keypad.setText("Label1", "0");
  EXPECT_EQ(controlOf<QLabel>(run, 2, "Label1").geometry(),
            pixels(keypad.layout().controls[keypad.index("Label1")].rect));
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

// An editable list: whatever the user types stays exactly as typed.
void expectTypedTextKept(Session& run, int n, std::string_view name) {
  auto* combo = run.get<QComboBox>(n, name);
  ASSERT_NE(combo, nullptr);
  combo->lineEdit()->setFocus();
  for (const char* typed : {"random", "1", "Random "}) {
    SCOPED_TRACE(typed);
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo->lineEdit(), typed);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    combo->clearFocus();  // leaving the list finishes the edit
    combo->lineEdit()->setFocus();
    EXPECT_EQ(combo->currentText(), typed);
    EXPECT_EQ(run.program->form(n).text(name), typed);
  }
}

// A small program of its own: window 1 has a list that a button fills while it is shown, and a
// button that opens windows 2 and 3 one after the other; those count their activations.
namespace small {

void fill(plat::Program&, plat::Window& w) {
  for (const char* item : {"Random", "10", "1"}) w.addItem(w.index("Combo1"), item);
}
void write(plat::Program&, plat::Window& w) { w.setText("Combo1", "9"); }
void openBoth(plat::Program& p, plat::Window&) {
  p.show(2);
  p.show(3);
}
void hideSelf(plat::Program& p, plat::Window& w) { p.hide(w.number()); }
void count(plat::Program&, plat::Window& w) {
  w.setText("Label1", std::to_string(std::stoi(w.text("Label1")) + 1));
}

const plat::WindowLayout* catalog(int n) {
  using K = ControlKind;
  static const plat::WindowLayout list{
      1,
      "list",
      {1500, 1500, 4500, 1200},
      {
          {K::Label, "Label1", "gain", {120, 120, 1000, 255}},
          {K::ComboBox, "Combo1", "", {120, 480, 1500, 315}},
          {K::Button, "Command1", "fill", {1800, 480, 800, 315}, fill},
          {K::Button, "Command2", "set", {2700, 480, 800, 315}, write},
          {K::Button, "Command3", "open", {3600, 480, 800, 315}, openBoth},
      }};
  static const plat::WindowLayout second{
      2,       "second", {1500, 3000, 1500, 600}, {{K::Label, "Label1", "0", {120, 120, 600, 255}}},
      nullptr, count};
  static const plat::WindowLayout third{
      3,
      "third",
      {3000, 3000, 1500, 600},
      {{K::Label, "Label1", "0", {120, 120, 600, 255}},
       {K::Button, "Command1", "hide", {720, 120, 600, 255}, hideSelf}},
      nullptr,
      count};
  switch (n) {
    case 1:
      return &list;
    case 2:
      return &second;
    case 3:
      return &third;
    default:
      return nullptr;
  }
}

}  // namespace small

TEST(QtHost, EditableListKeepsTextAndItems) {
  Session run(std::make_unique<plat::Program>(small::catalog, 1));
  auto* combo = run.get<QComboBox>(1, "Combo1");
  ASSERT_NE(combo, nullptr);
  QTest::keyClicks(combo->lineEdit(), "x");
  run.click(1, "Command1");  // the list gets its items while the user's text stands
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  EXPECT_EQ(items, QStringList({"Random", "10", "1"}));
  EXPECT_EQ(combo->currentText(), "x");
  EXPECT_EQ(run.program->form(1).text("Combo1"), "x");

  expectTypedTextKept(run, 1, "Combo1");

  // The user picks an item from the open list.
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->visualRect(combo->model()->index(1, 0)).center());
  EXPECT_EQ(run.program->form(1).text("Combo1"), "10");

  run.click(1, "Command2");  // a handler writes the list's text
  EXPECT_EQ(combo->currentText(), "9");
  EXPECT_EQ(combo->count(), 3);
}

// Whatever a handler writes, a caption shows whole: with the system's fonts behind the built-in
// face when it has a character the face lacks, smaller when it is long, and in the window's font
// again once it is ordinary.
TEST(QtHost, CaptionsFollowTheirText) {
  Session run(std::make_unique<plat::Program>(small::catalog, 1));
  auto* label = run.get<QLabel>(1, "Label1");
  ASSERT_NE(label, nullptr);
  plat::Window& w = run.program->form(1);
  constexpr char32_t kRare = U'\u9F34';  // 鼴, in none of the program's texts
  ASSERT_FALSE(QFontMetrics(label->font()).inFontUcs4(kRare));

  w.setText("Label1", "\u9F34\u9F20");
  EXPECT_TRUE(QFontMetrics(label->font()).inFontUcs4(kRare));

  w.setText("Label1", "longer caption");
  EXPECT_LT(QFontInfo(label->font()).pixelSize(), QFontInfo(windowOf(run, 1).font()).pixelSize());
  EXPECT_TRUE(labelTextFits(*label));

  w.setText("Label1", "gain");
  EXPECT_FALSE(label->testAttribute(Qt::WA_SetFont));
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

TEST(QtHost, GrowthWindowListKeepsTypedText) {
  Session run;
  run.program->show(9);  // 士兵
  QApplication::processEvents();
  expectTypedTextKept(run, 9, "Combo1");
}

}  // namespace

int main(int argc, char** argv) {
  plat::qt::installQuietMessages();
  QApplication application(argc, argv);
  plat::qt::setUpApplication();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
