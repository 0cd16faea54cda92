#include "platform/qt/font_file.h"

#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace plat::qt::font_file {

Source::Source(const QString& path) : file_(path) {
  if (QFileInfo(path).isFile() && file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    size_ = static_cast<quint64>(std::max<qint64>(file_.size(), 0));
}

bool Source::readInto(char* to, quint64 offset, quint64 length) {
  return length > 0 && length <= kMaxRead && length <= size_ && offset <= size_ - length &&
         ::pread(file_.handle(), to, length, static_cast<off_t>(offset)) ==
             static_cast<ssize_t>(length);
}

Tables tablesIn(Fields directory, quint16 count) {
  Tables tables;
  for (quint64 i = 0; i < count; ++i)
    tables[directory.bytes(12 + 16 * i, 4)] = {directory.u32(20 + 16 * i),
                                               directory.u32(24 + 16 * i)};
  return directory.ok() ? tables : Tables();
}

Tables tablesAt(Source& source, quint64 face) {
  const quint16 count = source.read(face, 12).u16(4);
  return tablesIn(source.read(face, 12 + 16 * static_cast<quint64>(count)), count);
}

QString familyOf(Source& source, const Tables& tables) {
  const auto found = tables.find("name");
  if (found == tables.end()) return {};
  Fields name = source.read(found->second.offset, found->second.length);
  const quint16 count = name.u16(2), strings = name.u16(4);
  if (!name.holds(6, count, 12)) return {};
  for (quint64 i = 0; i < count && name.ok(); ++i) {
    const quint64 at = 6 + 12 * i;
    const quint16 platform = name.u16(at), language = name.u16(at + 4), id = name.u16(at + 6);
    if (id != 1 || !((platform == 3 && language == 0x409) || (platform == 1 && language == 0)))
      continue;
    const QByteArray text = name.bytes(quint64{strings} + name.u16(at + 10), name.u16(at + 8));
    if (platform == 1) return QString::fromLatin1(text);
    QString family;
    for (qsizetype k = 0; k + 1 < text.size(); k += 2)
      family += QChar(static_cast<char16_t>((static_cast<quint8>(text[k]) << 8) |
                                            static_cast<quint8>(text[k + 1])));
    return family;
  }
  return {};
}

Tables faceOf(Source& source, const QString& family) {
  Fields header = source.read(0, 12);
  std::vector<quint64> faces = {0};
  if (header.bytes(0, 4) == "ttcf") {
    const quint32 count = header.u32(8);
    if (count > kMaxFaces) return {};
    Fields offsets = source.read(12, 4 * static_cast<quint64>(count));
    faces.clear();
    for (quint32 i = 0; i < count && offsets.ok(); ++i) faces.push_back(offsets.u32(4 * i));
  }
  for (const quint64 face : faces)
    if (Tables tables = tablesAt(source, face); familyOf(source, tables) == family) return tables;
  return {};
}

CharacterMap::CharacterMap(Fields cmap) : cmap_(std::move(cmap)) {
  const quint16 count = cmap_.u16(2);
  if (!cmap_.holds(4, count, 8)) return;
  for (quint64 i = 0; i < count && cmap_.ok(); ++i) {
    const quint16 platform = cmap_.u16(4 + 8 * i), encoding = cmap_.u16(6 + 8 * i);
    const quint64 at = cmap_.u32(8 + 8 * i);
    if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
    const quint16 format = cmap_.u16(at);
    // Format 12: 16 bytes of header, then 12 bytes a group. Format 4: 14 bytes of header, then
    // four arrays of 2 bytes a segment, with 2 bytes between the first and the second.
    // A count past its table is a damaged file: no glyph of it is trusted, not even one that
    // another map of the same face would give.
    if (format == 12) {
      const quint32 groups = cmap_.u32(at + 12);
      if (!cmap_.holds(at + 16, groups, 12)) {
        damaged();
        return;
      }
      full_ = Subtable{at, groups};
    } else if (format == 4) {
      const quint16 segments = cmap_.u16(at + 6) / 2;
      if (!cmap_.holds(at + 16, 4 * quint64{segments}, 2)) {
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
  const quint64 n = segments.count, ends = segments.at + 14, starts = ends + 2 * n + 2;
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
  const quint64 n = groups.count, at = groups.at + 16;
  // The first group that ends at or after c.
  const quint64 i = firstNotBefore(n, [&](quint64 k) { return cmap_.u32(at + 12 * k + 4) < c; });
  if (i == n) return 0;
  const quint32 start = cmap_.u32(at + 12 * i);
  if (start > c) return 0;
  const quint64 g = quint64{cmap_.u32(at + 12 * i + 8)} + (c - start);
  return g > 0xFFFF ? 0 : static_cast<quint16>(g);
}

}  // namespace plat::qt::font_file
