#include "platform/qt/face_pixels.h"

#include <algorithm>

#include "platform/qt/character_map.h"

namespace plat::qt {

using namespace font_file;

WholePixels wholePixelsOf(const QByteArray& face, int ppem) {
  Fields all(QByteArray::fromRawData(face.constData(), face.size()));
  const quint16 count = all.u16(4);
  const Tables tables = tablesIn(Fields(all.view(0, 12 + 16 * static_cast<quint64>(count))), count);
  const Table head = tableOf(tables, "head"), hhea = tableOf(tables, "hhea"),
              hmtx = tableOf(tables, "hmtx"), cmap = tableOf(tables, "cmap");
  const quint16 unitsPerEm = all.u16(head.offset + 18);
  if (!unitsPerEm || !hhea.length || !hmtx.length || !cmap.length) return {};
  const auto pixels = [&](int units) {
    return qRound(static_cast<double>(units) * ppem / unitsPerEm);
  };
  const quint16 metrics = all.u16(hhea.offset + 34);
  const quint16 space = CharacterMap(Fields(all.view(cmap.offset, cmap.length))).glyph(U' ');
  const WholePixels result{
      pixels(all.i16(hhea.offset + 4)), pixels(-all.i16(hhea.offset + 6)),
      pixels(all.u16(hmtx.offset + 4 * std::min<quint16>(space, metrics - 1)))};
  return all.ok() && metrics ? result : WholePixels();
}

}  // namespace plat::qt
