// The texts of the Qt binding, offscreen: numbers and captions that read whole, editable lists
// that keep what the user typed, and typing that the program turns away.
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
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session.h"
#include "small_program.h"

namespace {

using plat::ControlLayout;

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

TEST(QtHost, GrowthWindowListKeepsTypedText) {
  Session run;
  run.program->show(9);  // 士兵
  QApplication::processEvents();
  expectTypedTextKept(run, 9, "Combo1");
}

// Typing that the program turns away (a handler's message box is open, or the program has ended)
// leaves the widget showing the window's text, for a text box and a list alike.
TEST(QtHost, TypingTheProgramRefusesIsUndoneInTheWidget) {
  struct Case {
    const char* what;
    bool ended;  // else a message box is open
    int window;
    const char* control;
  };
  const Case cases[] = {
      {"a text box under a message", false, 58, "Text1"},
      {"a list under a message", false, 9, "Combo1"},
      {"a text box once the program has ended", true, 58, "Text1"},
      {"a list once the program has ended", true, 9, "Combo1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session run;
    run.program->show(9);       // 士兵
    run.click(58, "Command1");  // 重新開始
    QApplication::processEvents();
    QWidget* control = run.host.control(c.window, c.control);
    ASSERT_NE(control, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (auto* combo = qobject_cast<QComboBox*>(control)) edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr);
    const std::string before = run.program->form(c.window).text(c.control);
    QString shown;
    auto type = [&] {
      QTest::keyClicks(edit, "7");
      shown = edit->text();
    };
    if (c.ended) {
      windowOf(run, 58).close();
      ASSERT_TRUE(run.program->ended());
      type();
    } else {
      run.host.setMessageBoxHook([&](std::string_view) { type(); });
      run.click(1, "Command1");   // 修改 STR
      run.click(2, "Command12");  // 輸入 with 0: refused, with a message
    }
    EXPECT_EQ(run.program->form(c.window).text(c.control), before);
    EXPECT_EQ(shown.toStdString(), before);
  }
}

}  // namespace
