#include "platform/qt/strike_glyphs.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/qt/character_map.h"

namespace plat::qt::strike {

using namespace font_file;

namespace {

// Bitmaps less than this far apart in the file are read in one go: fewer reads, and no more
// memory touched than a few bitmaps' worth.
constexpr quint64 kReadGap = 256;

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

}  // namespace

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

}  // namespace plat::qt::strike
