#include "platform/qt/character_map.h"

#include <utility>

#include "platform/qt/font_layout.h"

namespace plat::qt::font_file {

using namespace in_cmap;

CharacterMap::CharacterMap(Fields cmap) : cmap_(std::move(cmap)) {
  const quint16 count = cmap_.u16(kSubtableCount);
  if (!cmap_.roomFor(kRecords, count, kRecordSize)) return;
  for (quint64 i = 0; i < count && cmap_.ok(); ++i) {
    const quint64 record = kRecords + kRecordSize * i;
    const quint16 platform = cmap_.u16(record + kPlatform),
                  encoding = cmap_.u16(record + kEncoding);
    const quint64 at = cmap_.u32(record + kOffset);
    if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
    const quint16 format = cmap_.u16(at + kFormat);
    // A count past its table is a damaged file: no glyph of it is trusted, not even one that
    // another map of the same face would give.
    if (format == 12) {
      const quint32 groups = cmap_.u32(at + kGroupCount);
      if (!cmap_.roomFor(at + kGroups, groups, kGroupSize)) {
        damaged();
        return;
      }
      full_ = Subtable{at, groups};
    } else if (format == 4) {
      // Four arrays of 16 bits a segment.
      const quint16 segments = cmap_.u16(at + kSegmentCountTimes2) / 2;
      if (!cmap_.roomFor(at + kEndCodes + kEndCodesPadding, 4 * quint64{segments}, 2)) {
        damaged();
        return;
      }
      basic_ = Subtable{at, segments};
    }
  }
  if (!cmap_.ok()) damaged();  // a record or a header past the table
}

void CharacterMap::damaged() {
  basic_.reset();
  full_.reset();
}

quint16 CharacterMap::glyph(char32_t c) {
  if (full_) return fromGroups(*full_, c);
  if (basic_ && c <= 0xFFFF) return fromSegments(*basic_, static_cast<quint16>(c));
  return 0;
}

quint16 CharacterMap::fromSegments(const Subtable& segments, quint16 c) {
  const quint64 n = segments.count, ends = segments.at + kEndCodes;
  const quint64 starts = ends + 2 * n + kEndCodesPadding;
  const quint64 deltas = starts + 2 * n, ranges = deltas + 2 * n;
  // The first segment that ends at or after c.
  const quint64 s = firstNotBefore(n, [&](quint64 i) { return cmap_.u16(ends + 2 * i) < c; });
  if (s == n) return 0;
  const quint16 start = cmap_.u16(starts + 2 * s);
  if (start > c) return 0;
  const quint16 range = cmap_.u16(ranges + 2 * s);
  quint16 g = c;
  if (range) {
    g = cmap_.u16(ranges + 2 * s + range + 2 * quint64{static_cast<quint16>(c - start)});
    if (!g) return 0;
  }
  return static_cast<quint16>(g + cmap_.u16(deltas + 2 * s));
}

quint16 CharacterMap::fromGroups(const Subtable& groups, char32_t c) {
  const quint64 n = groups.count, at = groups.at + kGroups;
  // The first group that ends at or after c.
  const quint64 i =
      firstNotBefore(n, [&](quint64 k) { return cmap_.u32(at + kGroupSize * k + kGroupEnd) < c; });
  if (i == n) return 0;
  const quint64 group = at + kGroupSize * i;
  const quint32 start = cmap_.u32(group + kGroupStart);
  if (start > c) return 0;
  const quint64 g = quint64{cmap_.u32(group + kGroupGlyph)} + (c - start);
  return g > 0xFFFF ? 0 : static_cast<quint16>(g);
}

}  // namespace plat::qt::font_file
