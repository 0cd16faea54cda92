#pragma once
// The look of every control: Qt's classic style, with captions placed by their ink.
#include <QProxyStyle>
#include <QRectF>

class QPushButton;

namespace plat::qt {

// The classic look with its button captions placed by their ink. The font's line is much taller
// than its Han and Latin glyphs (a 12 px line is 17 px tall, its ideographs 12), so a line centred
// in a small button leaves the glyphs low, on the lower bevel. A one-line caption is centred by
// its ink in the room that the style leaves inside the bevel, on whole device pixels; nothing is
// drawn across it (no etched copy of a disabled caption, no focus frame where it would cross).
class ProgramStyle final : public QProxyStyle {
 public:
  ProgramStyle();

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

// Where the ink of a one-line text lies around the start of its baseline, in logical pixels, as a
// screen of device pixel ratio `ratio` draws it (glyphs are drawn at the device's size, so the ink
// at ratio 2 is not the ink at ratio 1 doubled).
QRectF inkOf(const QFont& font, const QString& text, qreal ratio);

// The baseline, on the device pixel grid, that puts an ink's middle (inkOf's, relative to the
// baseline) on the middle of the rows from `top` to `top + height`.
qreal centredBaseline(qreal inkMiddle, qreal top, qreal height, qreal ratio);

// The room a push button leaves its caption inside its bevel and the frame that marks it focused.
QRect captionRoom(const QPushButton* button);

// Whether `text` in `font` fits `room` whole, its ink centred as the style centres a caption.
bool captionFitsByInk(const QFont& font, const QString& text, const QRect& room, qreal ratio);

}  // namespace plat::qt
