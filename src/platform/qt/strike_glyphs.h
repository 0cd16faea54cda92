#pragma once
// The glyphs of a face's bitmap strike, read from its font file: the strike's index, and the
// bitmaps of the characters asked for and nothing more.
#include <QByteArray>
#include <QtGlobal>
#include <vector>

#include "platform/qt/font_file.h"

namespace plat::qt::strike {

struct Metrics {
  quint8 height = 0, width = 0;
  qint8 bearingX = 0, bearingY = 0;  // the bitmap's left edge and top from the glyph's origin
  quint8 advance = 0;
};

struct Glyph {
  char32_t character = 0;
  Metrics metrics;
  QByteArray bits;  // the rows one after another, bit by bit, the first pixel in the highest bit
};

// The glyphs that the strike has of the characters asked for, in the order of the characters;
// their bits may lie in `bitmaps`, the strike's bitmaps as read from the file.
struct Glyphs {
  QByteArray bitmaps;
  std::vector<Glyph> glyphs;
};

// The bitmaps of those of `characters` (in order, each once) that the face's one-bit strike of
// `ppem` pixels per em has; none where the face has no such strike.
Glyphs glyphsOf(font_file::Source& source, const font_file::Tables& tables,
                const std::vector<char32_t>& characters, int ppem);

}  // namespace plat::qt::strike
