/*
 * Packs bitmap glyphs into one complete font file whose only glyph data are bitmaps: the EBDT and
 * EBLC tables hold the glyph images and their index, and the other tables carry the metrics,
 * character map and names a font needs. Glyph 0 is an empty placeholder, so the glyph at list
 * index i becomes glyph i+1. The tables are gathered in a map keyed by tag, so the directory lists
 * them in tag order. They are then written behind that directory, each with its checksum and
 * padded to four bytes.
 */
#include "platform/qt/strike_build.h"

#include <QtEndian>
#include <algorithm>
#include <map>
#include <utility>

#include "platform/qt/font_layout.h"
#include "platform/qt/font_writer.h"

namespace plat::qt::strike {

using font_file::Writer;

namespace {

// The new face's design units: a hundred to the pixel.
constexpr int kUnitsPerPixel = 100;

}  // namespace

QByteArray buildFace(const std::vector<Glyph>& glyphs, const StrikeCut& cut) {
  // The extra glyph is glyph 0: it has no bitmap, the EBLC index starts at glyph 1, and hmtx gives
  // it half an em.
  const int count = static_cast<int>(glyphs.size()) + 1;
  // At a 12 px strike this is 1200 units to the em.
  const int ppem = cut.ppem, unitsPerEm = ppem * kUnitsPerPixel;
  // Every extent starts at 0, so the bounds always take in the origin.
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
    // Each glyph's start in EBDT; the end pushed after the loop closes the last one, so glyph k+1
    // spans offsets[k] to offsets[k+1].
    offsets.push_back(static_cast<quint32>(ebdt.size()));
    const Metrics& m = g.metrics;
    ebdt.u8(m.height).u8(m.width).u8(m.bearingX).u8(m.bearingY).u8(m.advance);
    // The five bytes above and these three make the 8-byte big metrics that image format 7 begins
    // with.
    ebdt.u8(-m.width / 2).u8(0).u8(ppem);  // vertical metrics, never used
    ebdt.bytes(g.bits);
  }
  offsets.push_back(static_cast<quint32>(ebdt.size()));
  tables["EBDT"] = ebdt.data();

  // The index right after the one size record: an array of one entry, whose subtable follows it.
  using namespace font_file::in_eblc;
  const quint32 indexArray = kSizes + kSizeSize, subtable = kEntrySize;
  // One 4-byte offset for each glyph, plus the closing one.
  const quint32 indexLength = subtable + kSubtableHeaderSize + 4 * offsets.size();
  Writer eblc;
  eblc.u32(0x00020000).u32(1);
  // The size record: where the index is, its length, one subtable; the line, horizontal then
  // vertical; the glyphs, the size and one bit a pixel, horizontal.
  eblc.u32(indexArray).u32(indexLength).u32(1).u32(0);
  // Written twice: the horizontal line, then an identical vertical one.
  for (int i = 0; i < 2; ++i) {
    eblc.u8(cut.ascent).u8(-cut.descent).u8(widest).u8(1).u8(0).u8(0);
    eblc.u8(left).u8(0).u8(top).u8(bottom).u8(0).u8(0);
  }
  // Glyphs 1 to count-1, then ppem in x and y, a bit depth of 1, and flags 1 for horizontal
  // metrics.
  eblc.u16(1).u16(count - 1).u8(ppem).u8(ppem).u8(1).u8(1);
  eblc.u16(1).u16(count - 1).u32(subtable);  // the subtable array
  // Index format 1 holds 4-byte offsets and image format 7 holds big metrics with bit-aligned
  // data; a base offset of 0 makes the offsets point straight into EBDT.
  eblc.u16(1).u16(7).u32(0);                 // the subtable: its formats, then its offsets
  for (const quint32 o : offsets) eblc.u32(o);
  tables["EBLC"] = eblc.data();

  Writer os2;  // version 4, regular weight and width, installable
  os2.u16(4).u16(units(widest) / 2).u16(400).u16(5).u16(0).zeros(48).bytes("    ").u16(0x40);
  // These OS/2 fields hold only 16 bits, so characters above 0xFFFF are clamped.
  os2.u16(static_cast<int>(std::min<char32_t>(glyphs.front().character, 0xFFFF)));
  os2.u16(static_cast<int>(std::min<char32_t>(glyphs.back().character, 0xFFFF)));
  os2.u16(units(cut.ascent)).u16(-units(cut.descent)).u16(0);
  os2.u16(units(cut.ascent)).u16(units(cut.descent)).zeros(8).zeros(6).u16(' ').u16(0);
  tables["OS/2"] = os2.data();

  // One format 12 map: each run of consecutive characters is a group.
  Writer groups;
  int groupCount = 0;
  // Groups join only neighbouring glyphs: characters 4E00, 4E01 and 4E03 at indices 0, 1 and 2
  // give the groups (4E00–4E01, glyph 1) and (4E03–4E03, glyph 3).
  for (std::size_t i = 0; i < glyphs.size(); ++groupCount) {
    std::size_t j = i + 1;
    while (j < glyphs.size() && glyphs[j].character == glyphs[j - 1].character + 1) ++j;
    groups.u32(glyphs[i].character).u32(glyphs[j - 1].character).u32(static_cast<quint32>(i + 1));
    i = j;
  }
  Writer cmap;
  // The record for platform 3, encoding 10 points at offset 12, just past the 4-byte header and
  // the single 8-byte record.
  cmap.u16(0).u16(1).u16(3).u16(10).u32(12);
  // A format 12 subtable is 16 header bytes plus 12 bytes per group.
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
  // Version 0.5 is the maxp form for fonts without outlines and holds only the glyph count.
  tables["maxp"] = maxp.u32(0x00005000).u16(count).data();

  const std::pair<int, QString> names[] = {{1, cut.name},
                                           {2, QStringLiteral("Regular")},
                                           {4, cut.name},
                                           {6, QString(cut.name).remove(QLatin1Char(' '))}};
  Writer name, strings;
  // The strings start after the 6-byte header and 12 bytes per record.
  name.u16(0).u16(std::size(names)).u16(6 + 12 * std::size(names));
  for (const auto& [id, text] : names) {
    QByteArray utf16;
    // UTF-16 big-endian, written by hand as the high byte, then the low byte.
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
  // The +3 is the most padding any one table can need; the sum is only a capacity.
  for (const auto& [tag, data] : tables) size += 16 + data.size() + 3;
  Writer font(size);
  const int n = static_cast<int>(tables.size());
  // power is the largest power of two no greater than n: 10 tables give power 8, log 3, search
  // range 128 and range shift 32.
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
    // The record gives the unpadded length, but the next offset moves on by the padded one.
    font.bytes(tag).u32(sum).u32(at).u32(static_cast<quint32>(data.size()));
    at += static_cast<quint32>(padded.size());
  }
  for (const auto& [tag, data] : tables) font.bytes(data).zeros((4 - data.size() % 4) % 4);
  return font.data();
}

}  // namespace plat::qt::strike
