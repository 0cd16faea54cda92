#include "platform/qt/font_file.h"

#include <unistd.h>

namespace plat::qt::font_file {

bool Source::readInto(char* to, quint64 offset, quint64 length) {
  return length > 0 && length <= kMaxRead && offset + length <= size_ &&
         ::pread(file_.handle(), to, length, static_cast<off_t>(offset)) ==
             static_cast<ssize_t>(length);
}

Tables tablesIn(Fields directory, quint16 count) {
  Tables tables;
  for (quint16 i = 0; i < count; ++i)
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
  for (quint16 i = 0; i < count && name.ok(); ++i) {
    const quint64 at = 6 + 12 * i;
    const quint16 platform = name.u16(at), language = name.u16(at + 4), id = name.u16(at + 6);
    if (id != 1 || !((platform == 3 && language == 0x409) || (platform == 1 && language == 0)))
      continue;
    const QByteArray text = name.bytes(strings + name.u16(at + 10), name.u16(at + 8));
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
  for (quint16 i = 0; i < count && cmap_.ok(); ++i) {
    const quint16 platform = cmap_.u16(4 + 8 * i), encoding = cmap_.u16(6 + 8 * i);
    const quint32 at = cmap_.u32(8 + 8 * i);
    if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
    const quint16 format = cmap_.u16(at);
    if (format == 12) full_ = at;
    if (format == 4) basic_ = at;
  }
}

quint16 CharacterMap::glyph(char32_t c) {
  if (full_) return fromGroups(*full_, c);
  if (basic_ && c <= 0xFFFF) return fromSegments(*basic_, static_cast<quint16>(c));
  return 0;
}

quint16 CharacterMap::fromSegments(quint32 at, quint16 c) {
  const quint32 segments = cmap_.u16(at + 6) / 2;
  const quint32 ends = at + 14, starts = ends + 2 * segments + 2;
  const quint32 deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
  // The first segment that ends at or after c.
  quint32 lo = 0, hi = segments;
  while (lo < hi) {
    const quint32 mid = (lo + hi) / 2;
    (cmap_.u16(ends + 2 * mid) < c ? lo = mid + 1 : hi = mid);
  }
  const quint16 start = cmap_.u16(starts + 2 * lo);
  if (lo == segments || start > c) return 0;
  const quint16 range = cmap_.u16(ranges + 2 * lo);
  quint16 g = c;
  if (range) {
    g = cmap_.u16(ranges + 2 * lo + range + 2 * (c - start));
    if (!g) return 0;
  }
  return static_cast<quint16>(g + cmap_.u16(deltas + 2 * lo));
}

quint16 CharacterMap::fromGroups(quint32 at, char32_t c) {
  const quint32 groups = cmap_.u32(at + 12);
  // The first group that ends at or after c.
  quint32 lo = 0, hi = groups;
  while (lo < hi) {
    const quint32 mid = (lo + hi) / 2;
    (cmap_.u32(at + 20 + 12 * mid) < c ? lo = mid + 1 : hi = mid);
  }
  const quint32 start = cmap_.u32(at + 16 + 12 * lo);
  if (lo == groups || start > c) return 0;
  return static_cast<quint16>(cmap_.u32(at + 24 + 12 * lo) + (c - start));
}
}  // namespace plat::qt::font_file
