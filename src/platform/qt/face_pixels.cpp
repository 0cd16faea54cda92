/*
 * Reads a TrueType face held in memory, without copying its bytes, for three values in whole
 * pixels: the hhea ascender, the negated hhea descender and the space glyph's hmtx advance. The
 * table directory is read first, then the tables it locates; any field read past the bytes marks
 * them broken, and the result is then all zeros.
 */
#include "platform/qt/face_pixels.h"

#include <algorithm>

#include "platform/qt/character_map.h"
#include "platform/qt/font_layout.h"

namespace plat::qt {

using namespace font_file;

WholePixels wholePixelsOf(const QByteArray& face, int ppem) {
  Fields all(QByteArray::fromRawData(face.constData(), face.size()));
  const quint16 count = all.u16(in_directory::kTableCount);
  const Tables tables = tablesIn(
      Fields(all.view(0, in_directory::kHeaderSize + in_directory::kRecordSize * quint64{count})),
      count);
  const Table head = tableOf(tables, "head"), hhea = tableOf(tables, "hhea"),
              hmtx = tableOf(tables, "hmtx"), cmap = tableOf(tables, "cmap");
  const quint16 unitsPerEm = all.u16(head.offset + in_head::kUnitsPerEm);
  // A zero em would divide by zero below; a missing hhea, hmtx or cmap table gives zeros at once.
  if (!unitsPerEm || !hhea.length || !hmtx.length || !cmap.length) return {};
  const auto pixels = [&](int units) {
    // For example, 1638 units at 16 ppem and 2048 units per em is 12.8, rounded to 13.
    return qRound(static_cast<double>(units) * ppem / unitsPerEm);
  };
  const quint16 metrics = all.u16(hhea.offset + in_hhea::kMetricCount);
  const quint16 space = CharacterMap(Fields(all.view(cmap.offset, cmap.length))).glyph(U' ');
  // The space's advance, or the last one's where the face lists fewer advances than glyphs.
  const quint64 spaceMetric = in_hmtx::kMetricSize * std::min<quint16>(space, metrics - 1);
  const WholePixels result{pixels(all.i16(hhea.offset + in_hhea::kAscender)),
                           pixels(-all.i16(hhea.offset + in_hhea::kDescender)),
                           pixels(all.u16(hmtx.offset + spaceMetric))};
  return all.ok() && metrics ? result : WholePixels();
}

}  // namespace plat::qt
