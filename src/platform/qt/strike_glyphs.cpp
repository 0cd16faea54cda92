#include "platform/qt/strike_glyphs.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/qt/character_map.h"
#include "platform/qt/font_layout.h"

namespace plat::qt::strike {

using namespace font_file;

namespace {

// Bitmaps less than this far apart in the file are read in one go: fewer reads, and no more
// memory touched than a few bitmaps' worth.
constexpr quint64 kReadGap = 256;

// Big glyph metrics; the vertical ones that follow them are of no use here. Small ones are the
// same five fields.
Metrics metricsAt(Fields& f, quint64 at) {
  using namespace in_metrics;
  return {f.u8(at + kHeight), f.u8(at + kWidth), f.i8(at + kBearingX), f.i8(at + kBearingY),
          f.u8(at + kAdvance)};
}

// An entry of the strike's index: where a glyph's image lies in the 'EBDT' table, and how it is
// stored.
struct IndexEntry {
  quint64 offset = 0;
  quint64 length = 0;
  quint16 imageFormat = 0;
  std::optional<Metrics> metrics;  // where the index holds them for every glyph of its range
};

// Glyph g's entry in the strike's index (its array of `subtables` subtable entries, which the
// index has room for, and the subtables, read whole): index formats 1 and 3 (an offset per
// glyph), 2 and 5 (images of one size), 4 (pairs of glyph and offset).
std::optional<IndexEntry> indexEntryOf(Fields& index, quint64 subtables, quint16 g) {
  using namespace in_eblc;
  // The subtables are in glyph order: the first that ends at or after g.
  const quint64 i = firstNotBefore(
      subtables, [&](quint64 k) { return index.u16(kEntrySize * k + kLastGlyph) < g; });
  if (i == subtables) return std::nullopt;
  const quint16 first = index.u16(kEntrySize * i + kFirstGlyph);
  if (g < first) return std::nullopt;
  const quint64 at = index.u32(kEntrySize * i + kSubtableOffset);
  const quint16 indexFormat = index.u16(at + kIndexFormat);
  IndexEntry entry;
  entry.imageFormat = index.u16(at + kImageFormat);
  const quint64 k = g - first;
  quint64 start = 0, end = 0;
  switch (indexFormat) {
    case 1:
      start = index.u32(at + kOffsets + 4 * k), end = index.u32(at + kOffsets + 4 * (k + 1));
      break;
    case 3:
      start = index.u16(at + kOffsets + 2 * k), end = index.u16(at + kOffsets + 2 * (k + 1));
      break;
    case 2: {
      const quint64 size = index.u32(at + kImageSize);
      entry.metrics = metricsAt(index, at + kMetrics);
      start = k * size, end = start + size;
      break;
    }
    case 4: {
      // Pairs of glyph and offset in glyph order, and one more for the last one's end.
      const quint64 count = index.u32(at + kPairCount), pairs = at + kPairs;
      if (!index.roomFor(pairs, count + 1, kPairSize)) return std::nullopt;
      const quint64 j =
          firstNotBefore(count, [&](quint64 p) { return index.u16(pairs + kPairSize * p) < g; });
      if (j == count || index.u16(pairs + kPairSize * j) != g) return std::nullopt;
      start = index.u16(pairs + kPairSize * j + kPairOffset);
      end = index.u16(pairs + kPairSize * (j + 1) + kPairOffset);
      break;
    }
    case 5: {
      // The glyphs, in order, whose images follow one another.
      const quint64 size = index.u32(at + kImageSize), count = index.u32(at + kGlyphCount);
      const quint64 glyphs = at + kGlyphs;
      entry.metrics = metricsAt(index, at + kMetrics);
      if (!index.roomFor(glyphs, count, 2)) return std::nullopt;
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
  entry.offset = index.u32(at + kImagesOffset) + start;
  entry.length = end - start;
  return entry;
}

// A glyph from its image: image formats 1 and 2 (small metrics), 6 and 7 (big metrics) and 5
// (the index's metrics); the bitmap byte-aligned row by row (1 and 6) or bit-aligned (2, 5, 7).
std::optional<Glyph> decode(Fields image, const IndexEntry& entry) {
  Glyph glyph;
  quint64 at = 0;
  bool byteAligned = false;
  switch (entry.imageFormat) {
    case 1:
    case 2:
      glyph.metrics = metricsAt(image, 0);
      at = in_metrics::kSmallSize;
      byteAligned = entry.imageFormat == 1;
      break;
    case 5:
      if (!entry.metrics) return std::nullopt;
      glyph.metrics = *entry.metrics;
      break;
    case 6:
    case 7:
      glyph.metrics = metricsAt(image, 0);
      at = in_metrics::kBigSize;
      byteAligned = entry.imageFormat == 6;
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

  // The strike: its size record after the table's header, then its index.
  using namespace in_eblc;
  const quint64 sizes = source.read(eblc.offset, kSizes).u32(kSizeCount);
  Fields records = source.read(eblc.offset + kSizes, kSizeSize * sizes);
  std::optional<quint64> strike;
  for (quint64 i = 0; i < sizes && records.ok(); ++i)
    if (const quint64 record = kSizeSize * i;
        records.u8(record + kPpemY) == ppem && records.u8(record + kBitDepth) == 1)
      strike = record;
  if (!strike) return {};
  Fields index = source.read(eblc.offset + records.u32(*strike + kIndexArray),
                             records.u32(*strike + kIndexLength));
  const quint64 subtables = records.u32(*strike + kSubtableCount);
  if (!index.roomFor(0, subtables, kEntrySize)) return {};

  CharacterMap map(source.read(cmap.offset, cmap.length));
  std::vector<std::pair<char32_t, IndexEntry>> found;
  for (const char32_t c : characters)
    if (const quint16 g = map.glyph(c))
      if (const std::optional<IndexEntry> entry = indexEntryOf(index, subtables, g);
          entry && entry->offset + entry->length <= ebdt.length)
        found.emplace_back(c, *entry);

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
    const IndexEntry& entry = found[i].second;
    if (runs.empty() || entry.offset > runs.back().end + kReadGap)
      runs.push_back({entry.offset, entry.offset});
    runs.back().end = std::max(runs.back().end, entry.offset + entry.length);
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
    const IndexEntry& entry = found[i].second;
    std::optional<Glyph> glyph = decode(Fields(bitmaps.view(at[i], entry.length)), entry);
    if (!glyph) continue;
    glyph->character = found[i].first;
    result.glyphs.push_back(std::move(*glyph));
  }
  return result;
}

}  // namespace plat::qt::strike
