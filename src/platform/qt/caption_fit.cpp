#include "platform/qt/caption_fit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/qt/program_face.h"

namespace plat::qt {

namespace {

// Captions that do not fit their control shrink down to this size, and no further.
constexpr int kMinPixelSize = 8;
constexpr int kMinStretch = 75;  // per cent of the face's width

bool hasCaption(ControlKind k) { return k == ControlKind::Label || k == ControlKind::Button; }

bool captionFits(const QFont& font, const QString& text, QSize room, bool wrap, int flags) {
  const QFontMetrics fm(font);
  QSize size =
      wrap ? fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags | Qt::TextWordWrap, text)
                 .size()
           : fm.size(flags, text);
  // An unhinted line is a fraction of a pixel taller than its rounded height, which Qt's text
  // sizes round up; the glyphs stay well inside the rounded height.
  if (!wrap) size.setHeight(fm.height() * static_cast<int>(text.count(QLatin1Char('\n')) + 1));
  return size.width() <= room.width() && size.height() <= room.height();
}

// A text's ink in `font`. Qt's tight bounding rectangle always takes in the start of the
// baseline, so the ink of a text wholly above its baseline (an apostrophe, a dash) or below it (an
// underscore) would reach down or up to it: its rows are the glyphs' own.
QRectF tightInk(const QFont& font, const QString& text) {
  const QFontMetricsF fm(font);
  QRectF ink = fm.tightBoundingRect(text);
  std::optional<std::pair<qreal, qreal>> rows;  // top, bottom
  for (const QChar c : text) {
    if (c.isSurrogate()) return ink;
    const QRectF glyph = fm.boundingRect(c);
    if (glyph.isEmpty()) continue;
    rows =
        rows ? std::pair(std::min(rows->first, glyph.top()), std::max(rows->second, glyph.bottom()))
             : std::pair(glyph.top(), glyph.bottom());
  }
  if (rows) {
    ink.setTop(rows->first);
    ink.setBottom(rows->second);
  }
  return ink;
}

}  // namespace

QRectF inkOf(const QFont& font, const QString& text, qreal ratio) {
  if (ratio == 1) return tightInk(font, text);
  QFont device = font;
  if (font.pixelSize() > 0)
    device.setPixelSize(qRound(font.pixelSize() * ratio));
  else
    device.setPointSizeF(font.pointSizeF() * ratio);
  const QRectF ink = tightInk(device, text);
  return {ink.x() / ratio, ink.y() / ratio, ink.width() / ratio, ink.height() / ratio};
}

qreal centredBaseline(qreal inkMiddle, qreal top, qreal height, qreal ratio) {
  return std::round((top + height / 2 - inkMiddle) * ratio) / ratio;
}

QRectF placedInk(const QFont& font, const QString& text, const QRect& room, qreal ratio) {
  const QRectF ink = inkOf(font, text, ratio);
  const qreal baseline = centredBaseline(ink.center().y(), room.top(), room.height(), ratio);
  const qreal start =
      room.left() + (room.width() - QFontMetricsF(font).horizontalAdvance(text)) / 2;
  return ink.translated(start, baseline);
}

QRect captionRoom(const QPushButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

bool captionFitsByInk(const QFont& font, const QString& text, const QRect& room, qreal ratio) {
  if (text.isEmpty()) return true;
  const QRectF ink = placedInk(font, text, room, ratio);
  return ink.top() >= room.top() && ink.bottom() <= room.top() + room.height() &&
         QFontMetricsF(font).horizontalAdvance(text) <= room.width();
}

// A caption goes back to the window's font once it fits again.
void chooseFont(QWidget* w, ControlKind kind, const QString& text, bool wrap) {
  const QFont& windowFont = w->parentWidget()->font();
  QFont font = fontForText(windowFont, text);
  if (hasCaption(kind)) {
    // A button's one-line caption is placed by its ink (see the program's style), so only the ink
    // needs the room inside the bevel, not the whole line.
    const auto* button = qobject_cast<const QPushButton*>(w);
    const QRect room = button ? captionRoom(button) : w->rect();
    const qreal ratio = w->devicePixelRatioF();
    const auto fits = [&] {
      if (button && !text.contains(QLatin1Char('\n')))
        return captionFitsByInk(font, text, room, ratio);
      return captionFits(font, text, room.size(), wrap, button ? Qt::TextShowMnemonic : 0);
    };
    // Han at ratio 1 reads at a glance from the bitmap strike, at its one size, where it fits.
    if (const std::optional<QFont> strike = strikeFont(font, text, ratio)) {
      const QFont regular = std::exchange(font, *strike);
      if (!fits()) font = regular;
    }
    int px = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    while (px > kMinPixelSize && !fits()) font.setPixelSize(--px);
    // Then narrower glyphs of that height, down to a width that still reads.
    for (int stretch = 100; stretch > kMinStretch && !fits();) font.setStretch(stretch -= 5);
  }
  if (font == windowFont) {
    if (w->testAttribute(Qt::WA_SetFont)) w->setFont(QFont());
  } else if (!w->testAttribute(Qt::WA_SetFont) || font != w->font()) {
    w->setFont(font);
  }
}

// The line sits midway between the highest and the lowest of the texts' ink middles (a list's
// text and the items a user can pick). What the user types never moves it: a line that jumps
// under the cursor as a descender or a Han character is typed reads worse than a typed text a
// fraction of a pixel off the middle.
void centreLine(QLineEdit* edit, const QStringList& texts) {
  const qreal ratio = edit->devicePixelRatioF();
  std::optional<std::pair<qreal, qreal>> middles;  // highest, lowest
  for (const QString& text : texts) {
    if (text.isEmpty()) continue;
    const qreal middle = inkOf(edit->font(), text, ratio).center().y();
    middles = middles
                  ? std::pair(std::min(middles->first, middle), std::max(middles->second, middle))
                  : std::pair(middle, middle);
  }
  if (!middles) {
    edit->setTextMargins(0, 0, 0, 0);
    return;
  }
  QStyleOptionFrame option;
  option.initFrom(edit);
  const int frame = edit->hasFrame()
                        ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                        : 0;
  const QRect room = edit->rect().adjusted(frame, frame, -frame, -frame);
  const qreal baseline = room.top() + room.height() / 2.0 - (middles->first + middles->second) / 2;
  // QLineEdit centres its line in what the text margins leave, and draws its baseline one ascent,
  // rounded to the device's pixels, below the line's top: margins that leave exactly one line put
  // its top where they end.
  const qreal ascent = std::round(QFontMetricsF(edit->font()).ascent() * ratio) / ratio;
  const int top = qRound(baseline - ascent);
  const int line = QFontMetrics(edit->font()).height();
  edit->setTextMargins(0, top - room.top(), 0, room.top() + room.height() - top - line);
}

// A text that fits its box as designed stays there, drawn from the box's left edge. Any other is
// placed by its ink, as the style places a button's caption: one drawn from the left edge of a
// label that is wider than the text would stand off the middle of its row.
void fitInRow(QLabel& label, const QRect& box, const QRect& room, const QString& text) {
  const qreal ratio = label.devicePixelRatioF();
  const QFont& windowFont = label.parentWidget()->font();
  // What the box keeps of the room, as a range of x from its left edge to its right.
  const int from = std::max(box.left(), room.left());
  const int to = std::max(from, std::min(box.left() + box.width(), room.left() + room.width()));
  // How far the label moves down (up, below 0) for the ink of `shown` to lie in the room's rows:
  // no further than it must, or where the ink is taller, by the middles. QLabel centres the line
  // in the label's height, and the glyphs stand on the nearest row of device pixels.
  const auto drop = [&](const QString& shown) {
    const QFontMetricsF fm(label.font());
    const qreal baseline =
        std::floor((box.top() + (box.height() - fm.height()) / 2 + fm.ascent()) * ratio + 0.5) /
        ratio;
    const QRectF ink = inkOf(label.font(), shown, ratio).translated(0, baseline);
    const int top = room.top(), bottom = room.top() + room.height();
    if (ink.isEmpty()) return 0;
    if (ink.height() > room.height()) return qRound((top + bottom) / 2.0 - ink.center().y());
    if (ink.bottom() > bottom) return -static_cast<int>(std::ceil(ink.bottom() - bottom));
    if (ink.top() < top) return static_cast<int>(std::ceil(top - ink.top()));
    return 0;
  };
  if (label.geometry() != box) label.setGeometry(box);
  chooseFont(&label, ControlKind::Label, text, false);
  QRect place = box;
  QString shown = text;
  const QRectF ink = inkOf(label.font(), text, ratio).translated(box.left(), 0);
  if (QFontInfo(label.font()).pixelSize() != QFontInfo(windowFont).pixelSize() ||
      label.font().stretch() != windowFont.stretch() ||
      (!ink.isEmpty() && (ink.left() < from || ink.right() > to))) {
    // The regular size while the row has room for the whole line, then what fits: a narrower
    // label until the ink, centred, and the label that holds the line from the text's start lie
    // in the room.
    const qreal middle = (from + to) / 2.0;
    const int end = room.left() + room.width();
    int width =
        std::min(QFontMetrics(fontForText(windowFont, text)).size(0, text).width(), room.width());
    for (;; --width) {
      const int left = std::clamp(qRound(middle - width / 2.0), room.left(), end - width);
      label.setGeometry(left, box.top(), width, box.height());
      chooseFont(&label, ControlKind::Label, text, false);
      shown = elided(label.font(), text, width);
      const QRectF fitted = inkOf(label.font(), shown, ratio);
      const int need = static_cast<int>(std::ceil(
          std::max(QFontMetricsF(label.font()).horizontalAdvance(shown), fitted.right())));
      const int start = qRound(middle - fitted.center().x());
      place = QRect(start, box.top(), need, box.height());
      if (width <= 1 ||
          (start + std::min(0.0, fitted.left()) >= room.left() && start + need <= end))
        break;
    }
    if (place.left() < room.left()) place.moveLeft(room.left());
  }
  place.moveTop(box.top() + drop(shown));
  if (label.geometry() != place) label.setGeometry(place);
}

// A number keeps its exponent: "7.77777777777778E+15" shows as "7…E+15" (as much of the front as
// fits), never as a smaller number like "7.7777".
QString elided(const QFont& font, const QString& text, int width) {
  const QFontMetrics fm(font);
  if (fm.horizontalAdvance(text) <= width) return text;
  static const QRegularExpression exponent(QStringLiteral("^(.*[0-9])(E[+-][0-9]+)$"));
  QString head = text;
  QString tail;
  if (const QRegularExpressionMatch m = exponent.match(text); m.hasMatch()) {
    head = m.captured(1);
    tail = m.captured(2);
  }
  const QString cut = QStringLiteral("\u2026");
  while (!head.isEmpty() && fm.horizontalAdvance(head + cut + tail) > width) head.chop(1);
  // A point just before the cut would only read as a decimal that is not there.
  if (head.endsWith(QLatin1Char('.'))) head.chop(1);
  return head + cut + tail;
}

}  // namespace plat::qt
