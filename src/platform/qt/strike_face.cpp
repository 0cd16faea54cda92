#include "platform/qt/strike_face.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QHashFunctions>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace plat::qt {

namespace {

// No table that the cut reads whole is anywhere near this long; a longer one is a broken file.
constexpr quint64 kMaxRead = 4 << 20;
// Bitmaps less than this far apart in the file are read in one go: fewer reads, and no more
// memory touched than a few bitmaps' worth.
constexpr quint64 kReadGap = 256;
// The new face's design units: a hundred to the pixel.
constexpr int kUnitsPerPixel = 100;

// Big-endian fields of some bytes of a font, each one checked: a field beyond the end reads as
// zero and marks the bytes broken. The bytes are only ever read, so that a view of another's
// bytes (view()) is never copied.
class Fields {
 public:
  explicit Fields(QByteArray bytes = {}) : bytes_(std::move(bytes)) {}

  quint8 u8(quint64 at) {
    return has(at, 1) ? static_cast<quint8>(bytes_.at(static_cast<qsizetype>(at))) : broken();
  }
  qint8 i8(quint64 at) { return static_cast<qint8>(u8(at)); }
  quint16 u16(quint64 at) {
    return has(at, 2) ? qFromBigEndian<quint16>(bytes_.constData() + at) : broken();
  }
  qint16 i16(quint64 at) { return static_cast<qint16>(u16(at)); }
  quint32 u32(quint64 at) {
    return has(at, 4) ? qFromBigEndian<quint32>(bytes_.constData() + at) : broken();
  }
  QByteArray bytes(quint64 at, quint64 length) {
    if (!has(at, length)) return broken(), QByteArray();
    return bytes_.mid(static_cast<qsizetype>(at), static_cast<qsizetype>(length));
  }
  // The same bytes, not copied: valid while these are.
  QByteArray view(quint64 at, quint64 length) {
    if (!has(at, length)) return broken(), QByteArray();
    return QByteArray::fromRawData(bytes_.constData() + at, static_cast<qsizetype>(length));
  }
  bool ok() const { return ok_ && !bytes_.isEmpty(); }

 private:
  bool has(quint64 at, quint64 length) const {
    return at + length <= static_cast<quint64>(bytes_.size());
  }
  quint8 broken() {
    ok_ = false;
    return 0;
  }

  QByteArray bytes_;
  bool ok_ = true;
};

// The font file, read piece by piece.
class Source {
 public:
  explicit Source(const QString& path) : file_(path) {
    if (file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) size_ = file_.size();
  }
  // `length` bytes from `offset`, or no bytes at all where the file has fewer.
  Fields read(quint64 offset, quint64 length) {
    QByteArray bytes(static_cast<qsizetype>(std::min(length, kMaxRead)), Qt::Uninitialized);
    return readInto(bytes.data(), offset, length) ? Fields(std::move(bytes)) : Fields();
  }
  bool readInto(char* to, quint64 offset, quint64 length) {
    return length > 0 && length <= kMaxRead && offset + length <= size_ &&
           ::pread(file_.handle(), to, length, static_cast<off_t>(offset)) ==
               static_cast<ssize_t>(length);
  }

 private:
  QFile file_;
  quint64 size_ = 0;
};

struct Table {
  quint64 offset = 0;  // from the start of the file
  quint32 length = 0;
};
using Tables = std::map<QByteArray, Table>;

// The tables of the face whose table directory is `directory` (its 12-byte header first).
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

// The family name that a face's 'name' table gives in English, as Windows or as the Mac stores it.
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

// The tables of the face of that family: the file's only face, or one in its collection.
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

// The glyphs of the Unicode character map of a 'cmap' table: format 4 (the basic plane) or 12
// (every plane).
class CharacterMap {
 public:
  explicit CharacterMap(Fields cmap) : cmap_(std::move(cmap)) {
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

  // The glyph of `c`, or 0 where the face has none.
  quint16 glyph(char32_t c) {
    if (full_) return fromGroups(*full_, c);
    if (basic_ && c <= 0xFFFF) return fromSegments(*basic_, static_cast<quint16>(c));
    return 0;
  }

 private:
  quint16 fromSegments(quint32 at, quint16 c) {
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

  quint16 fromGroups(quint32 at, char32_t c) {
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

  Fields cmap_;
  std::optional<quint32> basic_, full_;
};

struct Metrics {
  quint8 height = 0, width = 0;
  qint8 bearingX = 0, bearingY = 0;  // the bitmap's left edge and top from the glyph's origin
  quint8 advance = 0;
};

// Big glyph metrics; the vertical ones that follow them are of no use here.
Metrics bigMetrics(Fields& f, quint64 at) {
  return {f.u8(at), f.u8(at + 1), f.i8(at + 2), f.i8(at + 3), f.u8(at + 4)};
}

// Where a glyph's bitmap lies in the 'EBDT' table, and how it is stored.
struct Image {
  quint64 offset = 0;
  quint32 length = 0;
  quint16 format = 0;
  std::optional<Metrics> metrics;  // where the index holds them for every glyph of its range
};

// Glyph g's image, as the strike's index (its array of subtables and the subtables, read whole)
// gives it: index formats 1 and 3 (an offset per glyph), 2 and 5 (images of one size), 4 (pairs
// of glyph and offset).
std::optional<Image> imageOf(Fields& index, quint32 subtables, quint16 g) {
  // The subtables are in glyph order: the first that ends at or after g.
  quint32 lo = 0, hi = subtables;
  while (lo < hi) {
    const quint32 mid = (lo + hi) / 2;
    (index.u16(8 * mid + 2) < g ? lo = mid + 1 : hi = mid);
  }
  const quint16 first = index.u16(8 * lo);
  if (lo == subtables || g < first) return std::nullopt;
  const quint32 at = index.u32(8 * lo + 4);
  const quint16 indexFormat = index.u16(at);
  Image image;
  image.format = index.u16(at + 2);
  const quint32 k = g - first;
  quint32 start = 0, end = 0;
  switch (indexFormat) {
    case 1:
      start = index.u32(at + 8 + 4 * k), end = index.u32(at + 12 + 4 * k);
      break;
    case 3:
      start = index.u16(at + 8 + 2 * k), end = index.u16(at + 10 + 2 * k);
      break;
    case 2: {
      const quint32 size = index.u32(at + 8);
      image.metrics = bigMetrics(index, at + 12);
      start = k * size, end = start + size;
      break;
    }
    case 4:
      for (quint32 j = 0, count = index.u32(at + 8); j < count && index.ok(); ++j)
        if (index.u16(at + 12 + 4 * j) == g) {
          start = index.u16(at + 14 + 4 * j), end = index.u16(at + 18 + 4 * j);
          break;
        }
      break;
    case 5: {
      const quint32 size = index.u32(at + 8);
      image.metrics = bigMetrics(index, at + 12);
      for (quint32 j = 0, count = index.u32(at + 20); j < count && index.ok(); ++j)
        if (index.u16(at + 24 + 2 * j) == g) start = j * size, end = start + size;
      break;
    }
    default:
      return std::nullopt;
  }
  if (!index.ok() || end <= start) return std::nullopt;
  image.offset = static_cast<quint64>(index.u32(at + 4)) + start;
  image.length = end - start;
  return image;
}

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

// A glyph from its image: image formats 1 and 2 (small metrics), 6 and 7 (big metrics) and 5
// (the index's metrics); the bitmap byte-aligned row by row (1 and 6) or bit-aligned (2, 5, 7).
std::optional<Glyph> decode(Fields image, const Image& where) {
  Glyph glyph;
  quint64 at = 0;
  bool byteAligned = false;
  switch (where.format) {
    case 1:
    case 2:
      glyph.metrics = {image.u8(0), image.u8(1), image.i8(2), image.i8(3), image.u8(4)};
      at = 5;
      byteAligned = where.format == 1;
      break;
    case 5:
      if (!where.metrics) return std::nullopt;
      glyph.metrics = *where.metrics;
      break;
    case 6:
    case 7:
      glyph.metrics = bigMetrics(image, 0);
      at = 8;
      byteAligned = where.format == 6;
      break;
    default:
      return std::nullopt;
  }
  const int w = glyph.metrics.width, h = glyph.metrics.height;
  const int stride = byteAligned ? (w + 7) / 8 * 8 : w;  // in bits
  const QByteArray rows = image.view(at, (static_cast<quint64>(stride) * h + 7) / 8);
  if (!image.ok()) return std::nullopt;
  if (!byteAligned) {
    glyph.bits = rows;
    return glyph;
  }
  glyph.bits = QByteArray((w * h + 7) / 8, '\0');
  const auto* from = reinterpret_cast<const uchar*>(rows.constData());
  auto* to = reinterpret_cast<uchar*>(glyph.bits.data());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (from[(y * stride + x) / 8] & (0x80 >> (x % 8)))
        to[(y * w + x) / 8] |= static_cast<uchar>(0x80 >> ((y * w + x) % 8));
  return glyph;
}

// The bitmaps of those of `characters` (in order, each once) that the strike has.
Glyphs glyphsOf(Source& source, const Tables& tables, const std::vector<char32_t>& characters,
                int ppem) {
  const auto table = [&](const char* tag) {
    const auto found = tables.find(tag);
    return found == tables.end() ? Table() : found->second;
  };
  const Table cmap = table("cmap"), eblc = table("EBLC"), ebdt = table("EBDT");
  if (!cmap.length || !eblc.length || !ebdt.length) return {};

  // The strike: a 48-byte size record after the table's header, then its index.
  const quint32 sizes = source.read(eblc.offset, 8).u32(4);
  Fields records = source.read(eblc.offset + 8, 48 * static_cast<quint64>(sizes));
  std::optional<quint32> strike;
  for (quint32 i = 0; i < sizes && records.ok(); ++i)
    if (records.u8(48 * i + 45) == ppem && records.u8(48 * i + 46) == 1) strike = 48 * i;
  if (!strike) return {};
  Fields index = source.read(eblc.offset + records.u32(*strike), records.u32(*strike + 4));
  const quint32 subtables = records.u32(*strike + 8);

  CharacterMap map(source.read(cmap.offset, cmap.length));
  std::vector<std::pair<char32_t, Image>> found;
  for (const char32_t c : characters)
    if (const quint16 g = map.glyph(c))
      if (const std::optional<Image> image = imageOf(index, subtables, g);
          image && image->offset + image->length <= ebdt.length)
        found.emplace_back(c, *image);

  // The bitmaps in the order they lie in the file, those close together read in one go, one
  // after another into one buffer.
  std::vector<std::size_t> order(found.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return found[a].second.offset < found[b].second.offset;
  });
  struct Run {
    quint64 start, end;
  };
  std::vector<Run> runs;
  for (const std::size_t i : order) {
    const Image& image = found[i].second;
    if (runs.empty() || image.offset > runs.back().end + kReadGap)
      runs.push_back({image.offset, image.offset});
    runs.back().end = std::max(runs.back().end, image.offset + image.length);
  }
  quint64 total = 0;
  for (const Run& run : runs) total += run.end - run.start;
  if (total > kMaxRead) return {};
  Glyphs result;
  result.bitmaps = QByteArray(static_cast<qsizetype>(total), Qt::Uninitialized);
  std::vector<quint64> at(found.size());  // each image's place in the buffer
  quint64 base = 0;
  std::size_t next = 0;
  for (const Run& run : runs) {
    if (!source.readInto(result.bitmaps.data() + base, ebdt.offset + run.start,
                         run.end - run.start))
      return {};
    for (; next < order.size() && found[order[next]].second.offset < run.end; ++next)
      at[order[next]] = base + found[order[next]].second.offset - run.start;
    base += run.end - run.start;
  }

  Fields bitmaps(QByteArray::fromRawData(result.bitmaps.constData(), result.bitmaps.size()));
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Image& image = found[i].second;
    std::optional<Glyph> glyph = decode(Fields(bitmaps.view(at[i], image.length)), image);
    if (!glyph) continue;
    glyph->character = found[i].first;
    result.glyphs.push_back(std::move(*glyph));
  }
  return result;
}

// Big-endian output.
class Writer {
 public:
  explicit Writer(qsizetype expected = 64) { bytes_.reserve(expected); }
  Writer& u8(int v) {
    bytes_.append(static_cast<char>(v));
    return *this;
  }
  Writer& u16(int v) { return u8(v >> 8).u8(v); }
  Writer& u32(quint32 v) { return u16(static_cast<int>(v >> 16)).u16(static_cast<int>(v)); }
  Writer& zeros(qsizetype n) {
    bytes_.append(n, '\0');
    return *this;
  }
  Writer& bytes(const QByteArray& b) {
    bytes_.append(b);
    return *this;
  }
  qsizetype size() const { return bytes_.size(); }
  const QByteArray& data() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// The face: glyph 0 an empty .notdef, glyph i + 1 glyphs[i]. Its one strike has the line of the
// cut; the bitmaps are stored with big metrics and bit-aligned rows (image format 7), indexed by
// one subtable of 32-bit offsets (index format 1).
QByteArray build(const std::vector<Glyph>& glyphs, const StrikeCut& cut) {
  const int count = static_cast<int>(glyphs.size()) + 1;
  const int ppem = cut.ppem, unitsPerEm = ppem * kUnitsPerPixel;
  int widest = 0, left = 0, right = 0, top = 0, bottom = 0, minRightBearing = 0;
  for (const Glyph& g : glyphs) {
    const Metrics& m = g.metrics;
    widest = std::max<int>(widest, m.advance);
    left = std::min<int>(left, m.bearingX);
    right = std::max(right, m.bearingX + m.width);
    top = std::max<int>(top, m.bearingY);
    bottom = std::min(bottom, m.bearingY - m.height);
    minRightBearing = std::min(minRightBearing, m.advance - m.bearingX - m.width);
  }
  const auto units = [](int pixels) { return pixels * kUnitsPerPixel; };
  std::map<QByteArray, QByteArray> tables;

  qsizetype bits = 0;
  for (const Glyph& g : glyphs) bits += g.bits.size();
  Writer ebdt(4 + 8 * static_cast<qsizetype>(glyphs.size()) + bits);
  ebdt.u32(0x00020000);
  std::vector<quint32> offsets;
  for (const Glyph& g : glyphs) {
    offsets.push_back(static_cast<quint32>(ebdt.size()));
    const Metrics& m = g.metrics;
    ebdt.u8(m.height).u8(m.width).u8(m.bearingX).u8(m.bearingY).u8(m.advance);
    ebdt.u8(-m.width / 2).u8(0).u8(ppem);  // vertical metrics, never used
    ebdt.bytes(g.bits);
  }
  offsets.push_back(static_cast<quint32>(ebdt.size()));
  tables["EBDT"] = ebdt.data();

  Writer eblc;
  eblc.u32(0x00020000).u32(1);
  // The size record: where the index is, its length, one subtable; the line, horizontal then
  // vertical; the glyphs, the size and one bit a pixel, horizontal.
  eblc.u32(8 + 48).u32(8 + 8 + 4 * static_cast<quint32>(offsets.size())).u32(1).u32(0);
  for (int i = 0; i < 2; ++i) {
    eblc.u8(cut.ascent).u8(-cut.descent).u8(widest).u8(1).u8(0).u8(0);
    eblc.u8(left).u8(0).u8(top).u8(bottom).u8(0).u8(0);
  }
  eblc.u16(1).u16(count - 1).u8(ppem).u8(ppem).u8(1).u8(1);
  eblc.u16(1).u16(count - 1).u32(8);  // the subtable array
  eblc.u16(1).u16(7).u32(0);          // the subtable: its formats, then its offsets
  for (const quint32 o : offsets) eblc.u32(o);
  tables["EBLC"] = eblc.data();

  Writer os2;  // version 4, regular weight and width, installable
  os2.u16(4).u16(units(widest) / 2).u16(400).u16(5).u16(0).zeros(48).bytes("    ").u16(0x40);
  os2.u16(static_cast<int>(std::min<char32_t>(glyphs.front().character, 0xFFFF)));
  os2.u16(static_cast<int>(std::min<char32_t>(glyphs.back().character, 0xFFFF)));
  os2.u16(units(cut.ascent)).u16(-units(cut.descent)).u16(0);
  os2.u16(units(cut.ascent)).u16(units(cut.descent)).zeros(8).zeros(6).u16(' ').u16(0);
  tables["OS/2"] = os2.data();

  // One format 12 map: each run of consecutive characters is a group.
  Writer groups;
  int groupCount = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++groupCount) {
    std::size_t j = i + 1;
    while (j < glyphs.size() && glyphs[j].character == glyphs[j - 1].character + 1) ++j;
    groups.u32(glyphs[i].character).u32(glyphs[j - 1].character).u32(static_cast<quint32>(i + 1));
    i = j;
  }
  Writer cmap;
  cmap.u16(0).u16(1).u16(3).u16(10).u32(12);
  cmap.u16(12).u16(0).u32(static_cast<quint32>(16 + groups.size())).u32(0).u32(groupCount);
  tables["cmap"] = cmap.bytes(groups.data()).data();

  Writer head;
  head.u32(0x00010000).u32(0x00010000).u32(0).u32(0x5F0F3CF5).u16(0x000B).u16(unitsPerEm);
  head.zeros(16).u16(units(left)).u16(units(bottom)).u16(units(right)).u16(units(top));
  head.u16(0).u16(ppem).u16(2).u16(0).u16(0);
  tables["head"] = head.data();

  Writer hhea;
  hhea.u32(0x00010000).u16(units(cut.ascent)).u16(-units(cut.descent)).u16(0);
  hhea.u16(units(widest)).u16(units(left)).u16(units(minRightBearing)).u16(units(right));
  hhea.u16(1).u16(0).u16(0).zeros(8).u16(0).u16(count);
  tables["hhea"] = hhea.data();

  Writer hmtx;
  hmtx.u16(units(ppem) / 2).u16(0);
  for (const Glyph& g : glyphs) hmtx.u16(units(g.metrics.advance)).u16(units(g.metrics.bearingX));
  tables["hmtx"] = hmtx.data();

  Writer maxp;
  tables["maxp"] = maxp.u32(0x00005000).u16(count).data();

  const std::pair<int, QString> names[] = {{1, cut.name},
                                           {2, QStringLiteral("Regular")},
                                           {4, cut.name},
                                           {6, QString(cut.name).remove(QLatin1Char(' '))}};
  Writer name, strings;
  name.u16(0).u16(std::size(names)).u16(6 + 12 * std::size(names));
  for (const auto& [id, text] : names) {
    QByteArray utf16;
    for (const QChar c : text) utf16.append(static_cast<char>(c.unicode() >> 8)).append(c.cell());
    name.u16(3).u16(1).u16(0x409).u16(id).u16(static_cast<int>(utf16.size()));
    name.u16(static_cast<int>(strings.size()));
    strings.bytes(utf16);
  }
  tables["name"] = name.bytes(strings.data()).data();

  Writer post;  // version 3: no glyph names
  tables["post"] = post.u32(0x00030000).zeros(28).data();

  // The table directory, then the tables, each starting on a 4-byte boundary.
  qsizetype size = 12;
  for (const auto& [tag, data] : tables) size += 16 + data.size() + 3;
  Writer font(size);
  const int n = static_cast<int>(tables.size());
  int power = 1, log = 0;
  while (power * 2 <= n) power *= 2, ++log;
  font.u32(0x00010000).u16(n).u16(16 * power).u16(log).u16(16 * (n - power));
  quint32 at = 12 + 16 * n;
  for (const auto& [tag, data] : tables) {
    QByteArray padded = data;
    padded.append((4 - data.size() % 4) % 4, '\0');
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
      sum += qFromBigEndian<quint32>(padded.constData() + i);
    font.bytes(tag).u32(sum).u32(at).u32(static_cast<quint32>(data.size()));
    at += static_cast<quint32>(padded.size());
  }
  for (const auto& [tag, data] : tables) font.bytes(data).zeros((4 - data.size() % 4) % 4);
  return font.data();
}

}  // namespace

StrikeFace cutStrike(const StrikeCut& cut) {
  Source source(cut.path);
  const Tables tables = faceOf(source, cut.family);
  if (tables.empty()) return {};
  std::vector<char32_t> characters = cut.characters;
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  Glyphs strike = glyphsOf(source, tables, characters, cut.ppem);
  if (strike.glyphs.empty()) return {};
  for (Glyph& g : strike.glyphs)
    if (g.character == U' ' && cut.space > 0)
      g.metrics.advance =
          static_cast<quint8>(std::max(cut.space, g.metrics.bearingX + g.metrics.width));
  StrikeFace face{build(strike.glyphs, cut), {}};
  for (const Glyph& g : strike.glyphs) face.characters.push_back(g.character);
  return face;
}

namespace {

// What a kept cut was made from: the font file as it was, and everything the cut was asked for.
QByteArray keyOf(const StrikeCut& cut) {
  struct stat file;
  const QByteArray path = QFile::encodeName(cut.path);
  if (::stat(path.constData(), &file) != 0) return {};
  QByteArray key = "growth-simulator strike 1\n" + path + '\n' + cut.family.toUtf8() + '\n' +
                   cut.name.toUtf8() + '\n';
  for (const qint64 v :
       {qint64(file.st_size), qint64(file.st_mtim.tv_sec), qint64(file.st_mtim.tv_nsec),
        qint64(cut.ppem), qint64(cut.ascent), qint64(cut.descent), qint64(cut.space)})
    key += QByteArray::number(v) + ' ';
  for (const char32_t c : cut.characters) key += QByteArray::number(quint32(c), 16) + ' ';
  return key + '\n';
}

}  // namespace

StrikeFace cutStrikeKeptIn(const StrikeCut& cut, const QString& directory) {
  const QByteArray key = directory.isEmpty() ? QByteArray() : keyOf(cut);
  if (key.isEmpty()) return cutStrike(cut);
  // The key, the number of characters, the characters, the face's length, the face.
  const QString path = directory + QStringLiteral("/han-strike-") +
                       QString::number(qHashBits(key.constData(), key.size()), 16);
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray kept = file.readAll();
    if (kept.startsWith(key)) {
      Fields rest(kept.mid(key.size()));
      StrikeFace face;
      const quint32 count = rest.u32(0);
      for (quint32 i = 0; i < count && rest.ok(); ++i)
        face.characters.push_back(rest.u32(4 + 4 * i));
      const quint64 at = 4 + 4 * static_cast<quint64>(count);
      const quint32 length = rest.u32(at);
      face.data = rest.bytes(at + 4, length);
      if (rest.ok() && length > 0 && kept.size() - key.size() == qsizetype(at + 4 + length))
        return face;
    }
  }
  StrikeFace face = cutStrike(cut);
  if (face.data.isEmpty() || !QDir().mkpath(directory)) return face;
  Writer kept(key.size() + 8 + 4 * static_cast<qsizetype>(face.characters.size()) +
              face.data.size());
  kept.bytes(key).u32(static_cast<quint32>(face.characters.size()));
  for (const char32_t c : face.characters) kept.u32(c);
  kept.u32(static_cast<quint32>(face.data.size())).bytes(face.data);
  QSaveFile out(path);
  if (out.open(QIODevice::WriteOnly)) {
    out.write(kept.data());
    out.commit();
  }
  return face;
}

WholePixels wholePixelsOf(const QByteArray& face, int ppem) {
  Fields all(QByteArray::fromRawData(face.constData(), face.size()));
  const quint16 count = all.u16(4);
  const Tables tables = tablesIn(Fields(all.view(0, 12 + 16 * static_cast<quint64>(count))), count);
  const auto table = [&](const char* tag) {
    const auto found = tables.find(tag);
    return found == tables.end() ? Table() : found->second;
  };
  const Table head = table("head"), hhea = table("hhea"), hmtx = table("hmtx"),
              cmap = table("cmap");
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
