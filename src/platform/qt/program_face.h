#pragma once
// The program's typeface, built into the program (see make_program_face.py): Noto Sans CJK TC cut
// down to the characters of the program's own texts. Texts with any other character are shown
// with the system's full face behind it.
//
// Unhinted Han at 12 px falls between pixel rows: its horizontal strokes come out as pale double
// rows. On a screen of device pixel ratio 1 a caption with Han characters is drawn instead from
// the 12 px bitmap strike of the system's WenQuanYi Zen Hei Sharp (Debian's fonts-wqy-zenhei), one
// full-black pixel a stroke, where the system has it. The program cuts the strike down to its own
// characters as it starts (strike_face.h), and builds nothing of that face into itself.
#include <QFont>
#include <QString>
#include <optional>

namespace plat::qt {

// Registers the built-in face and makes it the application font; registers the strike too where a
// screen has device pixel ratio 1.
void installProgramFace();

// The font to show `text` in, at the size of `font`: the application font when the built-in face
// has every character of the text, else the same font falling back to the system's fonts.
QFont fontForText(const QFont& font, const QString& text);

// The font that a caption `text` gets in place of `font` (fontForText's, the built-in face at its
// own size) at device pixel ratio `ratio`: the strike, for a text with Han characters that the
// strike has every character of, at ratio 1; nothing for any other text, ratio or font.
std::optional<QFont> strikeFont(const QFont& font, const QString& text, qreal ratio);

// The strike's family, or nothing where the system lacks the face.
QString strikeFamily();

}  // namespace plat::qt
