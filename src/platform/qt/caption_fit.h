#pragma once
// How a control's text fits its rectangle: the ink of a text, where a caption's ink is centred,
// the font a caption gets when it is too long for its control, a list's or text box's line
// centred by its ink, a one-line label's room in its row, and a text cut where nothing fits.
// The drawing itself is the style's (program_style.h).
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "platform/window_layout.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace plat::qt {

// Where the ink of a one-line text lies around the start of its baseline, in logical pixels, as a
// screen of device pixel ratio `ratio` draws it (glyphs are drawn at the device's size, so the ink
// at ratio 2 is not the ink at ratio 1 doubled).
QRectF inkOf(const QFont& font, const QString& text, qreal ratio);

// The baseline, on the device pixel grid, that puts an ink's middle (inkOf's, relative to the
// baseline) on the middle of the rows from `top` to `top + height`.
qreal centredBaseline(qreal inkMiddle, qreal top, qreal height, qreal ratio);

// A one-line caption's ink where the style draws it in `room`: centred both ways.
QRectF placedInk(const QFont& font, const QString& text, const QRect& room, qreal ratio);

// The room a push button leaves its caption inside its bevel and the frame that marks it focused.
QRect captionRoom(const QPushButton* button);

// Whether `text` in `font` fits `room` whole, its ink centred as the style centres a caption.
bool captionFitsByInk(const QFont& font, const QString& text, const QRect& room, qreal ratio);

// Gives control `w` (of kind `kind`) the font to show `text` in: the window's font, with the
// system's fonts behind it where the program's face lacks a character; a caption too long for its
// control gets a smaller size on that control alone, then narrower glyphs. `wrap`: a label tall
// enough to wrap its caption.
void chooseFont(QWidget* w, ControlKind kind, const QString& text, bool wrap);

// Places the line of a list or text box so that the ink of `texts` (what the program gives it)
// is centred in the room inside its frame.
void centreLine(QLineEdit* edit, const QStringList& texts);

// Places a one-line label in its row and gives it its font (chooseFont). A text that fits its
// `box`, its ink inside its row's `room` (rowRoom), keeps the box. Any other takes what it needs of
// the room, at a smaller size where the room is too narrow, the label just as wide as the text
// (elided) that it shows, with the text's ink centred on what the box keeps of the room.
void fitInRow(QLabel& label, const QRect& box, const QRect& room, const QString& text);

// `text` as a one-line caption `width` pixels wide shows it: whole when it fits, else cut with
// "…", a number keeping its exponent.
QString elided(const QFont& font, const QString& text, int width);

}  // namespace plat::qt
