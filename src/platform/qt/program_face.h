#pragma once
// The program's typeface, built into the program (see make_program_face.py): Noto Sans CJK TC cut
// down to the characters of the program's own texts. Texts with any other character are shown
// with the system's full face behind it.
#include <QFont>
#include <QString>

namespace plat::qt {

// Registers the built-in face and makes it the application font.
void installProgramFace();

// The font to show `text` in, at the size of `font`: the application font when the built-in face
// has every character of the text, else the same font falling back to the system's fonts.
QFont fontForText(const QFont& font, const QString& text);

}  // namespace plat::qt
