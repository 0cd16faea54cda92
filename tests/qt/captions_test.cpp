// Every caption and text shows whole, and a one-line caption of a button, a list or a text box
// sits in the middle of its control: each window is rendered (offscreen, at the screen's device
// pixel ratio) with and without each control's text, and the text's ink, where the two differ, is
// compared with the room the style leaves inside the control's frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/forms.h"
#include "app/start_window.h"
#include "platform/qt/program_face.h"
#include "platform/qt/qt_host.h"
#include "session.h"

namespace {

using plat::ControlKind;

// Whether any device pixel inside `box` differs between the two pictures.
bool differWithin(const QImage& a, const QImage& b, const QRect& box) {
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return true;
  return false;
}

QImage render(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// The size of the text's ink when nothing clips it, laid out in `width` (wrapped or not).
QSize freeInk(const QFont& font, const QString& text, int width, bool wrap, qreal ratio) {
  QImage blank(QSize(width + 400, 600) * ratio, QImage::Format_ARGB32);
  blank.setDevicePixelRatio(ratio);
  blank.fill(Qt::white);
  QImage inked = blank;
  {
    QPainter p(&inked);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(200, 200, wrap ? width : width + 200, 400),
               Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0), text);
  }
  const auto box = difference(blank, inked);
  return box ? box->size() : QSize();
}

QString textOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
  return {};
}

// Shows `text` in the control as its own text, without telling the program.
void setTextOf(QWidget* w, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
  if (auto* button = qobject_cast<QPushButton*>(w)) button->setText(text);
  QLineEdit* edit = qobject_cast<QLineEdit*>(w);
  if (auto* combo = qobject_cast<QComboBox*>(w)) edit = combo->lineEdit();
  if (edit) {
    edit->setText(text);
    edit->setCursorPosition(0);
  }
}

// What the style leaves inside the control's frame (the bevel of a button with the frame that
// marks it focused, the frame of a text box, the edit field of a list), logical pixels; a label
// has no frame.
QRect inner(QWidget* w) {
  QStyle* style = w->style();
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(button);
    if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    return style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    return style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth =
        edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    return style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  }
  return w->rect();
}

QRect devicePixels(const QRect& r, qreal ratio) {
  return {QPoint(qRound(r.left() * ratio), qRound(r.top() * ratio)),
          QSize(qRound(r.width() * ratio), qRound(r.height() * ratio))};
}

std::string describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// A text cursor is no ink of the text: the control is drawn without the keyboard focus.
struct Unfocused {
  explicit Unfocused(QWidget* w) : w(w), focused(w->hasFocus()) {
    if (focused) w->clearFocus();
  }
  ~Unfocused() {
    if (focused) w->setFocus();
  }
  QWidget* w;
  bool focused;
};

// The ink of `text` in the control drawn as it is (`without` is the control drawn with no text),
// checked: none of it cut off and, for a one-line text of a button, a list or a text box, all of
// it inside the control's frame with its middle on the middle of that room, within half a pixel
// (at ratio 2, one device pixel).
void expectPlaced(QWidget* w, const QString& text, const QImage& with, const QImage& without) {
  SCOPED_TRACE("\"" + text.toStdString() + "\"");
  const qreal ratio = w->devicePixelRatioF();
  const auto* label = qobject_cast<QLabel*>(w);
  const bool wrap = label && label->wordWrap();
  const bool framed = !label && !text.contains(QLatin1Char('\n'));
  const QRect room = inner(w);
  const auto box = difference(with, without);
  ASSERT_TRUE(box) << "the text shows no ink at all";
  // Cut off: less ink than the text has. Sideways a glyph may land a fraction apart.
  const QSize free = freeInk(w->font(), text, room.width(), wrap, ratio);
  EXPECT_EQ(box->height(), free.height());
  EXPECT_NEAR(box->width(), free.width(), 1);
  const QRect allowed = devicePixels(room, ratio);
  EXPECT_TRUE(allowed.contains(*box))
      << "ink " << describe(*box) << " outside " << describe(allowed) << " (device pixels)";
  if (framed) {
    const qreal inkMiddle = box->top() + box->height() / 2.0;
    const qreal roomMiddle = allowed.top() + allowed.height() / 2.0;
    EXPECT_LE(std::abs(inkMiddle - roomMiddle), ratio / 2)
        << "ink " << describe(*box) << " in " << describe(allowed) << " (device pixels)";
  }
}

// A run of the program with the texts a road gives: the entry window's values, the sheet filled,
// a class chosen; then `last`, a click on the entry window.
struct Road : Session {
  explicit Road(std::string_view last = "Command9") {
    program->click(58, "Command1");
    program->click(1, last);
  }
  // Shows each window of the catalogue and calls f(control widget, its layout line) for each
  // control a user sees.
  template <class F>
  void eachControl(F f) {
    eachWindow([&](int n, const plat::WindowLayout& layout, QWidget&) {
      for (const plat::ControlLayout& c : layout.controls) {
        if (c.behind || c.kind == ControlKind::Picture) continue;
        SCOPED_TRACE(std::string(c.name));
        f(host.control(n, c.name), c);
      }
    });
  }
};

// Checks the control's text and, for a list, each of its items as its text.
void expectEveryTextPlaced(QWidget* w, int& texts, int& items) {
  const Unfocused unfocused(w);
  const QString text = textOf(w);
  if (text.isEmpty()) return;
  const QImage with = render(w);
  setTextOf(w, QString());
  const QImage without = render(w);
  // The texts a user can pick in a list stand where its own text stands.
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    for (int k = 0; k < combo->count(); ++k) {
      setTextOf(w, combo->itemText(k));
      expectPlaced(w, combo->itemText(k), render(w), without);
      ++items;
    }
  }
  setTextOf(w, text);
  expectPlaced(w, text, with, without);
  ++texts;
}

TEST(Captions, EveryTextShowsWholeAndCentredInItsControl) {
  Road road;
  int texts = 0;
  int items = 0;
  road.eachControl(
      [&](QWidget* w, const plat::ControlLayout&) { expectEveryTextPlaced(w, texts, items); });
  EXPECT_GT(texts, 900);
  EXPECT_GT(items, 1000);
}

// A disabled caption (the entry window's, while the keypad is open) is drawn in another colour in
// the same place.
TEST(Captions, DisabledCaptionsShowWholeAndCentred) {
  Road road("Command8");  // 修改 LV
  int texts = 0;
  int items = 0;
  road.eachControl([&](QWidget* w, const plat::ControlLayout&) {
    if (!w->isEnabled()) expectEveryTextPlaced(w, texts, items);
  });
  EXPECT_GT(texts, 10);
}

// The focused button is marked by a frame that never crosses its caption: within the caption's
// ink the focused button looks exactly as it does without the focus.
TEST(Captions, AFocusedButtonKeepsItsCaptionClear) {
  Road road;
  int checked = 0;
  road.eachControl([&](QWidget* w, const plat::ControlLayout& c) {
    if (c.kind != ControlKind::Button || !w->isEnabled()) return;
    const QString text = textOf(w);
    w->clearFocus();
    const QImage plain = render(w);
    setTextOf(w, QString());
    const QImage blank = render(w);
    setTextOf(w, text);
    const auto ink = difference(plain, blank);
    ASSERT_TRUE(ink);
    w->window()->activateWindow();
    QApplication::processEvents();
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(w->hasFocus());
    const QImage focused = render(w);
    EXPECT_TRUE(difference(focused, plain)) << "nothing marks the focus";
    EXPECT_FALSE(differWithin(focused, plain, *ink))
        << "the focus frame crosses the caption's ink " << describe(*ink);
    ++checked;
  });
  EXPECT_GT(checked, 150);
}

// How many horizontal strokes a caption's ink has, and how many of them are crisp. A stroke is a
// run of four or more inked pixels in a row, a pixel inked where it is more than 15 % of the way
// from its ground (the control drawn without the text) to black; it is crisp where it is, on
// average, at least 70 % of the way. A blurred stroke is a pale run, or two.
struct Strokes {
  int all = 0;
  int crisp = 0;
};

Strokes horizontalStrokes(const QImage& with, const QImage& without) {
  Strokes strokes;
  for (int y = 0; y < with.height(); ++y) {
    int run = 0;
    double darkness = 0;
    const auto end = [&] {
      if (run >= 4) {
        ++strokes.all;
        if (darkness / run >= 0.7) ++strokes.crisp;
      }
      run = 0;
      darkness = 0;
    };
    for (int x = 0; x < with.width(); ++x) {
      const double ground = qGray(without.pixel(x, y));
      const double d = ground > 0 ? (ground - qGray(with.pixel(x, y))) / ground : 0;
      if (d > 0.15) {
        ++run;
        darkness += d;
      } else {
        end();
      }
    }
    end();
  }
  return strokes;
}

// Han at device pixel ratio 1 reads at a glance: every enabled button and label of the catalogue
// whose caption has a Han character, drawn offscreen as it is, has crisp horizontal strokes, and
// at least 60 % of all their strokes are crisp. (The built-in face, antialiased and unhinted,
// blurs nineteen strokes in twenty at 11 and 12 px; the system's bitmap strike draws each on one
// row of full black.)
TEST(Captions, HanReadsAtAGlanceAtRatio1) {
  if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1)
    GTEST_SKIP() << "the bitmap strike is for device pixel ratio 1 only";
  ASSERT_FALSE(plat::qt::strikeFamily().isEmpty())
      << "WenQuanYi Zen Hei Sharp is not installed where Debian's fonts-wqy-zenhei puts it "
         "(/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc): tools/setup installs it";
  Road road;
  Strokes total;
  int captions = 0;
  road.eachControl([&](QWidget* w, const plat::ControlLayout& c) {
    if ((c.kind != ControlKind::Button && c.kind != ControlKind::Label) || !w->isEnabled()) return;
    const QString text = textOf(w);
    const auto ucs4 = text.toUcs4();
    if (std::none_of(ucs4.begin(), ucs4.end(),
                     [](uint u) { return QChar::script(u) == QChar::Script_Han; }))
      return;
    const Unfocused unfocused(w);
    const QImage with = render(w);
    setTextOf(w, QString());
    const QImage without = render(w);
    setTextOf(w, text);
    const Strokes strokes = horizontalStrokes(with, without);
    EXPECT_GT(strokes.crisp, 0) << '"' << text.toStdString() << "\" has " << strokes.all
                                << " strokes, none crisp";
    total.all += strokes.all;
    total.crisp += strokes.crisp;
    ++captions;
  });
  EXPECT_GT(captions, 90);
  EXPECT_GE(total.crisp, 0.6 * total.all)
      << total.crisp << " of " << total.all << " strokes crisp in " << captions << " captions";
}

}  // namespace
