// The font a caption gets and where its text goes, control by control, offscreen at device pixel
// ratio 1 unless a test says otherwise: when the bitmap strike draws a text, the size a caption
// that is too long shrinks to, the text cut with "…", and the line of a text box centred over
// texts whose ink stands at different heights.
#include "platform/qt/caption_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <cmath>
#include <optional>
#include <string>

#include "platform/qt/program_face.h"
#include "session.h"

namespace {

using plat::ControlKind;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// The application font (the built-in face, 12 px) at `px` pixels.
QFont builtIn(int px = 12) {
  QFont font = QApplication::font();
  font.setPixelSize(px);
  return font;
}

// The strike draws Han, and the other characters of a text it holds whole, at its one size of
// 12 px on a screen of device pixel ratio 1; everything else stays with the font it was given.
TEST(CaptionFit, TheStrikeOnlyAtRatio1AtItsSizeForTextItHoldsWhole) {
  struct Case {
    const char* what;
    QFont font;
    const char* text;
    qreal ratio;
    bool strike;
  };
  // A Han character that none of the program's texts has, so that the strike lacks it too.
  const char* rare = "重新開始龘";
  const Case cases[] = {
      {"Han at 12 px, ratio 1", builtIn(), "重新開始", 1, true},
      {"Han with digits and a space", builtIn(), "下一步 5", 1, true},
      {"ratio 2", builtIn(), "重新開始", 2, false},
      {"ratio 1.5", builtIn(), "重新開始", 1.5, false},
      {"10 px", builtIn(10), "重新開始", 1, false},
      {"11 px", builtIn(11), "重新開始", 1, false},
      {"13 px", builtIn(13), "重新開始", 1, false},
      {"a character the strike lacks", builtIn(), rare, 1, false},
      {"Latin only", builtIn(), "STR", 1, false},
      {"digits only", builtIn(), "12345", 1, false},
      {"no text", builtIn(), "", 1, false},
      {"a font that falls back to the system's", plat::qt::fontForText(builtIn(), qs(rare)),
       "重新開始", 1, false},
  };
  const QString family = plat::qt::strikeFamily();
  bool skipped = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.strike && family.isEmpty()) {
      skipped = true;
      continue;
    }
    const std::optional<QFont> strike = plat::qt::strikeFont(c.font, qs(c.text), c.ratio);
    ASSERT_EQ(strike.has_value(), c.strike);
    if (!strike) continue;
    EXPECT_EQ(strike->family(), family);
    EXPECT_EQ(strike->pixelSize(), 12);
  }
  if (skipped)
    GTEST_SKIP() << "no strike: the system lacks WenQuanYi Zen Hei Sharp "
                    "(/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc)";
}

// The size of a button whose caption has `room` inside the bevel and the focus frame.
QSize buttonFor(const QSize& room) {
  QWidget window;
  QPushButton probe(&window);
  probe.resize(100, 100);
  const QRect inside = plat::qt::captionRoom(&probe);
  return room + QSize(100 - inside.width(), 100 - inside.height());
}

// A caption too long for its control shrinks a pixel at a time, then narrows its glyphs, and
// stops at 8 px and three quarters of the face's width however long it is. A Han character is an
// em wide in either face; "(力)" is 24 px wide in the strike and 20 in the built-in face, so where
// only the built-in face fits, the caption keeps it at its full size.
TEST(CaptionFit, ACaptionShrinksToTheSmallestSizeAndNoFurther) {
  enum Control { kLabel, kWrappedLabel, kButton };
  enum Face { kStrike, kBuiltIn };
  struct Case {
    const char* what;
    Control control;
    QSize room;  // a label's size, the room inside a button's bevel
    const char* text;
    Face face;
    int px;
    int stretch;  // 100: not narrowed
  };
  const char* seven = "人物成長模擬器";  // seven Han characters
  const Case cases[] = {
      {"fits in the strike", kLabel, {60, 17}, "重新開始", kStrike, 12, 100},
      {"only the built-in face fits", kLabel, {22, 17}, "(力)", kBuiltIn, 12, 100},
      {"only the built-in face fits a button", kButton, {22, 15}, "(力)", kBuiltIn, 12, 100},
      {"Latin keeps the built-in face", kLabel, {40, 17}, "STR", kBuiltIn, 12, 100},
      {"10 px: 70 of 72", kLabel, {72, 17}, seven, kBuiltIn, 10, 100},
      {"8 px: 56 of 56", kLabel, {56, 17}, seven, kBuiltIn, 8, 100},
      {"8 px, 95 %: 53 of 55", kLabel, {55, 17}, seven, kBuiltIn, 8, 95},
      {"far too narrow a label", kLabel, {20, 17}, seven, kBuiltIn, 8, 75},
      {"far too small a wrapped label", kWrappedLabel, {30, 17}, seven, kBuiltIn, 8, 75},
      {"far too narrow a button", kButton, {20, 15}, seven, kBuiltIn, 8, 75},
  };
  const QString strikeFamily = plat::qt::strikeFamily();
  const QString builtInFamily = builtIn().family();
  bool skipped = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.face == kStrike && strikeFamily.isEmpty()) {
      skipped = true;
      continue;
    }
    QWidget window;
    QLabel label(&window);
    QPushButton button(&window);
    QWidget* w = &label;
    const bool wrap = c.control == kWrappedLabel;
    if (c.control == kButton) {
      w = &button;
      button.resize(buttonFor(c.room));
    } else {
      label.setWordWrap(wrap);
      label.resize(c.room);
    }
    plat::qt::chooseFont(w, c.control == kButton ? ControlKind::Button : ControlKind::Label,
                         qs(c.text), wrap);
    const QFont font = w->font();
    EXPECT_EQ(font.family(), c.face == kStrike ? strikeFamily : builtInFamily);
    EXPECT_EQ(QFontInfo(font).pixelSize(), c.px);
    EXPECT_EQ(font.stretch() == QFont::AnyStretch ? 100 : font.stretch(), c.stretch);
  }
  if (skipped)
    GTEST_SKIP() << "no strike: the system lacks WenQuanYi Zen Hei Sharp "
                    "(/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc)";
}

// What of a text shows in each width from none to its whole: the whole where it fits; else as
// much of its front as fits, then "…", then a number's exponent. A point never stands just before
// the "…" nor at the end, where it would read as a decimal that is not there.
TEST(CaptionFit, ElidedKeepsTheFrontAndExponentAndNoStrayPoint) {
  struct Case {
    const char* text;
    const char* exponent;  // what stays after the "…"
  };
  const Case cases[] = {
      {"7.77777777777778E+15", "E+15"},
      {"-1.23456789012346E-07", "E-07"},
      {"123456.789", ""},
      {"99.5", ""},
      {"3.5.7.9.1.3", ""},
      {"人物成長模擬器.", ""},
  };
  const QString cut = QStringLiteral("\u2026");
  for (const int px : {12, 8}) {
    const QFont font = builtIn(px);
    const QFontMetrics fm(font);
    for (const Case& c : cases) {
      const QString text = qs(c.text);
      const QString exponent = qs(c.exponent);
      const QString front = text.chopped(exponent.size());
      for (int width = 0; width <= fm.horizontalAdvance(text) + 1; ++width) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(width) + " px at " +
                     std::to_string(px) + " px");
        const QString shown = plat::qt::elided(font, text, width);
        if (fm.horizontalAdvance(text) <= width) {
          EXPECT_EQ(shown, text);
          continue;
        }
        ASSERT_EQ(shown.count(cut), 1) << shown.toStdString();
        const QString head = shown.section(cut, 0, 0);
        EXPECT_EQ(shown.section(cut, 1), exponent) << shown.toStdString();
        EXPECT_TRUE(front.startsWith(head)) << shown.toStdString();
        EXPECT_FALSE(head.endsWith(QLatin1Char('.'))) << shown.toStdString();
        EXPECT_FALSE(shown.endsWith(QLatin1Char('.'))) << shown.toStdString();
        if (!head.isEmpty()) {
          EXPECT_LE(fm.horizontalAdvance(shown), width) << shown.toStdString();
        }
        // As much as fits: the next longer front that ends in no point does not.
        qsizetype next = head.size() + 1;
        while (next < front.size() && front[next - 1] == QLatin1Char('.')) ++next;
        if (next < front.size()) {
          EXPECT_GT(fm.horizontalAdvance(front.left(next) + cut + exponent), width)
              << shown.toStdString();
        }
      }
    }
  }
  // Worked by hand: where "7.…E+15" would just fit, the point goes and the 7 stays.
  const QFont font = builtIn();
  const QFontMetrics fm(font);
  const QString number = QStringLiteral("7.77777777777778E+15");
  EXPECT_EQ(plat::qt::elided(font, number, fm.horizontalAdvance(qs("7.…E+15"))), qs("7…E+15"));
  EXPECT_EQ(plat::qt::elided(font, number, fm.horizontalAdvance(qs("7.7…E+15"))), qs("7.7…E+15"));
}

// The middle of a text's ink rows, in device pixels, as the edit draws it.
std::optional<qreal> inkMiddle(QLineEdit& edit, const QString& text) {
  edit.setText(QString());
  const QImage without = edit.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  edit.setText(text);
  edit.setCursorPosition(0);
  const QImage with = edit.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const std::optional<QRect> ink = difference(with, without);
  if (!ink) return std::nullopt;
  return ink->top() + ink->height() / 2.0;
}

// A list's or text box's line stands so that its texts' ink, from the highest middle to the
// lowest, is centred in the room inside its frame, within half a pixel (at ratio 2, one device
// pixel): the underscore's ink lies below the baseline, the apostrophe's high above it, the rest
// in between. Which text comes first does not matter. (In the Captions suite, this runs at ratio 2
// too.)
TEST(Captions, CentreLineCentresTheInkOfTextsOfDifferentHeights) {
  struct Case {
    const char* what;
    QStringList texts;
    bool frame;
  };
  const Case cases[] = {
      {"low then high", {QStringLiteral("_"), QStringLiteral("'")}, true},
      {"high then low", {QStringLiteral("'"), QStringLiteral("_")}, true},
      {"low first, high last",
       {QStringLiteral("_"), qs("力"), QStringLiteral("g"), QStringLiteral("'")},
       true},
      {"high in the middle", {qs("一"), QStringLiteral("'"), QStringLiteral("_"), qs("一")}, true},
      {"an empty text counts for nothing", {QString(), QStringLiteral("_"), QString()}, true},
      {"one text, no frame", {QStringLiteral("STR")}, false},
      {"low and high, no frame", {QStringLiteral("_"), QStringLiteral("'")}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    QLineEdit edit(&window);
    edit.setFrame(c.frame);
    edit.resize(120, 21);
    plat::qt::centreLine(&edit, c.texts);
    // The room inside the frame, in device pixels.
    const qreal ratio = edit.devicePixelRatioF();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    const int frame =
        c.frame ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const qreal roomMiddle = (frame + (edit.height() - 2 * frame) / 2.0) * ratio;
    std::optional<qreal> highest, lowest;
    for (const QString& text : c.texts) {
      const std::optional<qreal> middle = inkMiddle(edit, text);
      if (!middle) continue;
      highest = highest ? std::min(*highest, *middle) : *middle;
      lowest = lowest ? std::max(*lowest, *middle) : *middle;
    }
    ASSERT_TRUE(highest && lowest);
    EXPECT_LE(std::abs((*highest + *lowest) / 2 - roomMiddle), ratio / 2)
        << "ink middles from " << *highest << " to " << *lowest << ", room's middle " << roomMiddle;
  }
}

}  // namespace
