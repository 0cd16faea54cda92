#pragma once
// The face that a strike's cut becomes: a bitmap-only TrueType face, written whole.
#include <QByteArray>
#include <vector>

#include "platform/qt/strike_face.h"
#include "platform/qt/strike_glyphs.h"

namespace plat::qt::strike {

// The face: glyph 0 an empty .notdef, glyph i + 1 glyphs[i] (at least one, in the order of their
// characters). Its one strike has the line of the cut; the bitmaps are stored with big metrics and
// bit-aligned rows (image format 7), indexed by one subtable of 32-bit offsets (index format 1).
QByteArray buildFace(const std::vector<Glyph>& glyphs, const StrikeCut& cut);

}  // namespace plat::qt::strike
