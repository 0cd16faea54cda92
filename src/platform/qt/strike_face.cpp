#include "platform/qt/strike_face.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "platform/qt/font_file.h"

namespace plat::qt {

using namespace font_file;

namespace {

// Bitmaps less than this far apart in the file are read in one go: fewer reads, and no more
// memory touched than a few bitmaps' worth.
constexpr quint64 kReadGap = 256;
// The new face's design units: a hundred to the pixel.
constexpr int kUnitsPerPixel = 100;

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
  quint64 length = 0;
  quint16 format = 0;
  std::optional<Metrics> metrics;  // where the index holds them for every glyph of its range
};

// Glyph g's image, as the strike's index (its array of `subtables` subtables, which the index
// holds, and the subtables, read whole) gives it: index formats 1 and 3 (an offset per glyph), 2
// and 5 (images of one size), 4 (pairs of glyph and offset).
std::optional<Image> imageOf(Fields& index, quint64 subtables, quint16 g) {
  // The subtables are in glyph order: the first that ends at or after g.
  const quint64 i = firstNotBefore(subtables, [&](quint64 k) { return index.u16(8 * k + 2) < g; });
  if (i == subtables) return std::nullopt;
  const quint16 first = index.u16(8 * i);
  if (g < first) return std::nullopt;
  const quint64 at = index.u32(8 * i + 4);
  const quint16 indexFormat = index.u16(at);
  Image image;
  image.format = index.u16(at + 2);
  const quint64 k = g - first;
  quint64 start = 0, end = 0;
  switch (indexFormat) {
    case 1:
      start = index.u32(at + 8 + 4 * k), end = index.u32(at + 12 + 4 * k);
      break;
    case 3:
      start = index.u16(at + 8 + 2 * k), end = index.u16(at + 10 + 2 * k);
      break;
    case 2: {
      const quint64 size = index.u32(at + 8);
      image.metrics = bigMetrics(index, at + 12);
      start = k * size, end = start + size;
      break;
    }
    case 4: {
      // Pairs of glyph and offset in glyph order, and one more for the last one's end.
      const quint64 count = index.u32(at + 8), pairs = at + 12;
      if (!index.holds(pairs, count + 1, 4)) return std::nullopt;
      const quint64 j =
          firstNotBefore(count, [&](quint64 p) { return index.u16(pairs + 4 * p) < g; });
      if (j == count || index.u16(pairs + 4 * j) != g) return std::nullopt;
      start = index.u16(pairs + 4 * j + 2), end = index.u16(pairs + 4 * j + 6);
      break;
    }
    case 5: {
      // The glyphs, in order, whose images follow one another.
      const quint64 size = index.u32(at + 8), count = index.u32(at + 20), glyphs = at + 24;
      image.metrics = bigMetrics(index, at + 12);
      if (!index.holds(glyphs, count, 2)) return std::nullopt;
      const quint64 j =
          firstNotBefore(count, [&](quint64 p) { return index.u16(glyphs + 2 * p) < g; });
      if (j == count || index.u16(glyphs + 2 * j) != g) return std::nullopt;
      start = j * size, end = start + size;
      break;
    }
    default:
      return std::nullopt;
  }
  if (!index.ok() || end <= start) return std::nullopt;
  image.offset = index.u32(at + 4) + start;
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
  const Table cmap = tableOf(tables, "cmap"), eblc = tableOf(tables, "EBLC"),
              ebdt = tableOf(tables, "EBDT");
  if (!cmap.length || !eblc.length || !ebdt.length) return {};

  // The strike: a 48-byte size record after the table's header, then its index.
  const quint64 sizes = source.read(eblc.offset, 8).u32(4);
  Fields records = source.read(eblc.offset + 8, 48 * sizes);
  std::optional<quint64> strike;
  for (quint64 i = 0; i < sizes && records.ok(); ++i)
    if (records.u8(48 * i + 45) == ppem && records.u8(48 * i + 46) == 1) strike = 48 * i;
  if (!strike) return {};
  Fields index = source.read(eblc.offset + records.u32(*strike), records.u32(*strike + 4));
  const quint64 subtables = records.u32(*strike + 8);
  if (!index.holds(0, subtables, 8)) return {};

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
