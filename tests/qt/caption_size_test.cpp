// What a user sees of a caption's size and of the air round a label's text, in every window of the
// catalogue (offscreen, at the screen's device pixel ratio) after a road that fills the sheet: a
// caption drawn smaller than the window's size is one that the next larger size would not fit,
// measured here from the glyphs' ink; and the ink of a one-line label's text, found in the label
// as drawn, keeps a pixel clear of every other control and of the window's edge.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/forms.h"
#include "app/start_window.h"
#include "platform/qt/qt_host.h"
#include "session.h"

namespace {

using plat::ControlKind;

// The road: 重新開始, 下一步 (the sheet filled); then every window of the catalogue is shown and
// f(program, layout, host) called for each.
template <class F>
void eachWindow(F f) {
  Session run;
  run.program->click(58, "Command1");
  run.program->click(1, "Command9");
  run.eachWindow(
      [&](int, const plat::WindowLayout& layout, QWidget&) { f(*run.program, layout, run.host); });
}

// f(program, layout, control index, widget) for each label and button of each window.
template <class F>
void eachCaption(F f) {
  eachWindow(
      [&](plat::Program& program, const plat::WindowLayout& layout, const plat::qt::QtHost& host) {
        for (int i = 0; i < static_cast<int>(layout.controls.size()); ++i) {
          const plat::ControlLayout& c = layout.controls[i];
          if (c.behind || (c.kind != ControlKind::Label && c.kind != ControlKind::Button)) continue;
          SCOPED_TRACE(std::string(c.name));
          QWidget* w = host.control(layout.number, c.name);
          ASSERT_NE(w, nullptr);
          f(program, layout, i, w);
        }
      });
}

// The font one step larger: a pixel taller, or where the glyphs were narrowed, 5 per cent wider.
QFont larger(const QFont& font) {
  QFont next = font;
  if (font.stretch() > 0 && font.stretch() < 100)
    next.setStretch(font.stretch() + 5);
  else
    next.setPixelSize(QFontInfo(font).pixelSize() + 1);
  return next;
}

// The ink of `text` as a screen of device pixel ratio `ratio` draws it, in device pixels: the
// glyphs at the device's size.
QRectF deviceInk(const QFont& font, const QString& text, qreal ratio) {
  QFont device = font;
  device.setPixelSize(qRound(QFontInfo(font).pixelSize() * ratio));
  return QFontMetricsF(device).tightBoundingRect(text);
}

// What the style leaves a button's caption inside its bevel and the frame that marks it focused.
QRect buttonRoom(const QPushButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// Whether `text` in `font` fits the control: a button's caption, centred by its ink, has its line
// no wider than the room and its ink no taller; a one-line label's line and ink fit the width its
// row leaves it and its line the label's height; a wrapped label's lines fit the label.
bool fits(const QFont& font, const QString& text, QWidget* w, const QRect& rowRoom) {
  const qreal ratio = w->devicePixelRatioF();
  const QFontMetrics fm(font);
  if (const auto* button = qobject_cast<QPushButton*>(w)) {
    const QRect room = buttonRoom(button);
    return QFontMetricsF(font).horizontalAdvance(text) <= room.width() &&
           deviceInk(font, text, ratio).height() <= room.height() * ratio;
  }
  if (static_cast<QLabel*>(w)->wordWrap()) {
    const QRect lines = fm.boundingRect(QRect(0, 0, w->width(), 1 << 20), Qt::TextWordWrap, text);
    return lines.width() <= w->width() && lines.height() <= w->height();
  }
  return fm.size(0, text).width() <= rowRoom.width() &&
         deviceInk(font, text, ratio).width() <= rowRoom.width() * ratio &&
         fm.height() <= w->height();
}

TEST(Captions, KeepTheLargestSizeThatFits) {
  int captions = 0;
  int smaller = 0;
  eachCaption([&](plat::Program& program, const plat::WindowLayout& layout, int i, QWidget* w) {
    const QString text = QString::fromStdString(program.form(layout.number).text(i));
    if (text.isEmpty()) return;
    ++captions;
    const QFont font = w->font();
    const QFont& windowFont = w->window()->font();
    const QRect room = pixels(plat::rowRoom(layout, i));
    const auto* label = qobject_cast<QLabel*>(w);
    // Where even the smallest size is too long, a label shows the text cut: its own size cannot
    // fit.
    if (!label || label->text() == text) {
      EXPECT_TRUE(fits(font, text, w, room))
          << '"' << text.toStdString() << "\" at " << QFontInfo(font).pixelSize() << " px";
    }
    if (QFontInfo(font).pixelSize() == QFontInfo(windowFont).pixelSize() &&
        font.stretch() == windowFont.stretch())
      return;
    ++smaller;
    EXPECT_FALSE(fits(larger(font), text, w, room))
        << '"' << text.toStdString() << "\" is drawn at " << QFontInfo(font).pixelSize()
        << " px, stretch " << font.stretch() << ", and fits one step larger";
  });
  EXPECT_GT(captions, 500);
  EXPECT_GT(smaller, 40);  // every growth window's "MEN+" at least
}

QRect devicePixels(const QRect& r, qreal ratio) {
  return {qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
          qRound(r.height() * ratio)};
}

std::string describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// The ink of a label's text, grabbed from the label drawn with and without it, in the window's
// device pixels.
std::optional<QRect> inkOf(QLabel* label) {
  const QString text = label->text();
  if (text.isEmpty()) return std::nullopt;
  const QImage with = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  label->setText(QString());
  const QImage without = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  label->setText(text);
  const auto ink = difference(with, without);
  if (!ink) return std::nullopt;
  return ink->translated(devicePixels(label->geometry(), label->devicePixelRatioF()).topLeft());
}

// A label's text keeps a pixel of air to the window's edge and to its neighbours: to another
// control's rectangle, and to another label's text (a label's rectangle shows nothing).
TEST(Captions, ALabelsTextKeepsAPixelOfAir) {
  int checked = 0;
  eachWindow([&](plat::Program&, const plat::WindowLayout& layout, const plat::qt::QtHost& host) {
    struct Shown {
      std::string name;
      QRect rect;  // device pixels: a label's ink, another control's rectangle
      QLabel* oneLine;
    };
    std::vector<Shown> shown;
    for (const plat::ControlLayout& c : layout.controls) {
      QWidget* w = host.control(layout.number, c.name);
      ASSERT_NE(w, nullptr) << c.name;
      if (c.behind) continue;
      auto* label = c.kind == ControlKind::Label ? qobject_cast<QLabel*>(w) : nullptr;
      if (!label) {
        shown.push_back(
            {std::string(c.name), devicePixels(w->geometry(), w->devicePixelRatioF()), nullptr});
      } else if (const auto ink = inkOf(label)) {
        shown.push_back({std::string(c.name), *ink, label->wordWrap() ? nullptr : label});
      }
    }
    for (const Shown& s : shown) {
      if (!s.oneLine) continue;
      SCOPED_TRACE(s.name + " \"" + s.oneLine->text().toStdString() + "\"");
      const qreal ratio = s.oneLine->devicePixelRatioF();
      // One logical pixel of air on every side.
      const int air = qRound(ratio);
      const QRect clear = s.rect.adjusted(-air, -air, air, air);
      EXPECT_TRUE(devicePixels(s.oneLine->window()->rect(), ratio).contains(clear))
          << "ink " << describe(s.rect) << " by the window's edge (device pixels)";
      for (const Shown& other : shown) {
        if (&other == &s) continue;
        EXPECT_FALSE(other.rect.intersects(clear))
            << "ink " << describe(s.rect) << " by " << other.name << " " << describe(other.rect)
            << " (device pixels)";
      }
      ++checked;
    }
  });
  EXPECT_GT(checked, 400);
}

}  // namespace
