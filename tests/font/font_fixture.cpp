/*
 * Builds fonts that hold only bitmaps, with EBDT, EBLC, cmap and name tables, from glyphs in a
 * chosen layout, and reads the glyphs back out of a cut that is laid out one fixed way. fontOf
 * calls faceOf for each face. faceOf orders the glyphs by metrics, gives them ids, groups the ids
 * into index subtables, fills each image through imageOf, and then writes the table directory. For
 * a collection, two faces are written, and their offsets are counted from the start of the whole
 * file. glyphsOfCut walks the tables found by tableIn through u16 and u32, which read 0 outside
 * the bytes, and it returns nothing for any layout it does not expect.
 */
#include "font_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <tuple>

#include "platform/qt/font_writer.h"

namespace font_fixture {

using plat::qt::font_file::Writer;

namespace {

// Compared as a tuple, glyphs order by height first, then width, bearings and advance, so glyphs
// of equal metrics end up side by side.
auto metricsOf(const Glyph& g) {
  return std::tuple(g.height, g.width, g.bearingX, g.bearingY, g.advance);
}

// The image of a glyph in one of the image formats, its rows those given where there are.
QByteArray imageOf(const Glyph& g, int format, const Rows& given) {
  Writer w;
  // Small metrics for formats 1 and 2 take five bytes: height, width, bearingX, bearingY and
  // advance.
  if (format == 1 || format == 2)
    w.u8(g.height).u8(g.width).u8(g.bearingX).u8(g.bearingY).u8(g.advance);
  // Big metrics for formats 6 and 7 add the vertical bearings and advance, written as zeros.
  // Format 5 writes no metrics, because its index holds them.
  if (format == 6 || format == 7)
    w.u8(g.height).u8(g.width).u8(g.bearingX).u8(g.bearingY).u8(g.advance).u8(0).u8(0).u8(0);
  // Rows given by a test replace the packed bits exactly as given, even where their length does
  // not match the bitmap.
  if (const auto rows = given.find(g.character); rows != given.end())
    return w.bytes(rows->second).data();
  // The bit-aligned formats take Glyph::bits unchanged, since it already runs row after row bit by
  // bit.
  if (format == 2 || format == 5 || format == 7) return w.bytes(g.bits).data();
  // Byte-aligned rows.
  const int stride = (g.width + 7) / 8;
  // stride is the row length rounded up to whole bytes: a width of 5 gives 1 byte a row, and a
  // width of 10 gives 2.
  QByteArray rows(stride * g.height, '\0');
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const int bit = y * g.width + x;
      // For a width of 10, pixel x=1, y=1 is bit 11, tested as bits[1] & 0x10, and it lands in
      // rows[2] as 0x40.
      if (static_cast<quint8>(g.bits[bit / 8]) & (0x80 >> (bit % 8)))
        rows[y * stride + x / 8] = static_cast<char>(rows[y * stride + x / 8] | (0x80 >> (x % 8)));
    }
  return w.bytes(rows).data();
}

QByteArray cmapOf(const std::vector<std::pair<char32_t, int>>& map, int format) {
  Writer w;
  // Writes one encoding record for platform 3: encoding 1 for format 4 and 10 for format 12, with
  // its subtable right after the 12-byte header.
  w.u16(0).u16(1).u16(3).u16(format == 4 ? 1 : 10).u32(12);
  if (format == 12) {
    // Writes the format 12 length as 16 bytes of header plus 12 a group. Each character is its own
    // group, mapping start = end = c to its id.
    w.u16(12).u16(0).u32(16 + 12 * static_cast<quint32>(map.size())).u32(0);
    w.u32(static_cast<quint32>(map.size()));
    for (const auto& [c, id] : map) w.u32(c).u32(c).u32(id);
    return w.data();
  }
  // A segment per character, every other one through the glyph array, and the last segment.
  const int segments = static_cast<int>(map.size()) + 1;
  // The header holds segCountX2; the length, language and search fields are left at 0.
  w.u16(4).u16(0).u16(0).u16(2 * segments).u16(0).u16(0).u16(0);
  for (const auto& [c, id] : map) w.u16(static_cast<int>(c));
  // The end codes close with the required 0xFFFF segment, followed by the reserved pad.
  w.u16(0xFFFF).u16(0);
  for (const auto& [c, id] : map) w.u16(static_cast<int>(c));
  w.u16(0xFFFF);
  for (std::size_t s = 0; s < map.size(); ++s)
    w.u16(s % 2 ? map[s].second - static_cast<int>(map[s].first) : 0);
  // A delta of 1 makes the final 0xFFFF segment map to glyph 0.
  w.u16(1);
  int array = 0;
  for (std::size_t s = 0; s < map.size(); ++s)
    w.u16(s % 2 ? 0 : 2 * (segments - static_cast<int>(s)) + 2 * array++);
  w.u16(0);
  // glyphIdArray holds the ids of the even segments, in order.
  for (std::size_t s = 0; s < map.size(); s += 2) w.u16(map[s].second);
  return w.data();
}

QByteArray nameOf(const QString& family) {
  Writer w;
  // Writes name format 0 with one record and storage at 18 bytes (a 6-byte header and a 12-byte
  // record): platform 3, encoding 1, language 0x409, name 1, with a length of 2 bytes per UTF-16
  // unit.
  w.u16(0).u16(1).u16(18).u16(3).u16(1).u16(0x409).u16(1).u16(2 * family.size()).u16(0);
  for (const QChar c : family) w.u16(c.unicode());
  return w.data();
}

// One face, its tables' offsets counted from `base`.
QByteArray faceOf(const std::vector<Glyph>& glyphs, const Layout& layout, const QString& family,
                  const Rows& rows, quint32 base) {
  // Glyphs of the same metrics get neighbouring glyph ids, and every third id has no bitmap.
  std::vector<Glyph> ordered = glyphs;
  // A stable sort keeps the callers' order among glyphs of equal metrics.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Glyph& a, const Glyph& b) { return metricsOf(a) < metricsOf(b); });
  std::vector<int> ids;
  std::vector<std::pair<char32_t, int>> map;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    // Glyph i gets id 1 + i + i/2, giving ids 1, 2, 4, 5, 7, … Id 0 is never used.
    ids.push_back(static_cast<int>(1 + i + i / 2));
    map.emplace_back(ordered[i].character, ids.back());
  }
  // Sorted by character because cmap segments and groups must ascend.
  std::sort(map.begin(), map.end());

  // The index's subtables: one over every glyph, or where images are of one size, one per run
  // of glyphs of the same metrics (for index format 2 also of consecutive ids).
  std::vector<std::vector<std::size_t>> runs;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    const bool split = layout.indexFormat == 2 || layout.indexFormat == 5;
    // With index format 2, ids 1, 2, 4, 5 of equal metrics split into runs {1, 2} and {4, 5}.
    // Index formats 1, 3 and 4 keep one run.
    if (runs.empty() || (split && (metricsOf(ordered[i]) != metricsOf(ordered[i - 1]) ||
                                   (layout.indexFormat == 2 && ids[i] != ids[i - 1] + 1))))
      runs.emplace_back();
    runs.back().push_back(i);
  }
  Writer ebdt, array, subtables;
  // Image offsets count from the start of EBDT, so they include this 4-byte version.
  ebdt.u32(0x00020000);
  // Each run's 8-byte array entry points past the whole array into the subtables that follow it.
  const quint32 arrayLength = 8 * static_cast<quint32>(runs.size());
  for (const auto& run : runs) {
    const int first = ids[run.front()], last = ids[run.back()];
    array.u16(first).u16(last).u32(arrayLength + static_cast<quint32>(subtables.size()));
    // Writes the subtable header: index format, image format, and where this run's images start in
    // EBDT.
    subtables.u16(layout.indexFormat).u16(layout.imageFormat).u32(ebdt.size());
    std::map<int, QByteArray> images;
    // Keyed by id so the images below come out in ascending id order.
    for (const std::size_t i : run) images[ids[i]] = imageOf(ordered[i], layout.imageFormat, rows);
    const Glyph& g = ordered[run.front()];
    const qsizetype start = ebdt.size();
    switch (layout.indexFormat) {
      case 1:
      case 3:
        // Offsets run to last + 1 so the final one marks the end of the last image. An id without
        // a bitmap repeats its neighbour's offset, giving it a length of zero.
        for (int id = first; id <= last + 1; ++id) {
          const int offset = static_cast<int>(ebdt.size() - start);
          if (layout.indexFormat == 1)
            subtables.u32(offset);
          else
            subtables.u16(offset);
          if (images.count(id)) ebdt.bytes(images[id]);
        }
        // An odd count of 16-bit offsets leaves the subtable 2 bytes short of a 4-byte boundary.
        if (subtables.size() % 4) subtables.u16(0);
        break;
      case 4:
        subtables.u32(static_cast<quint32>(images.size()));
        for (const auto& [id, image] : images) {
          subtables.u16(id).u16(static_cast<int>(ebdt.size() - start));
          ebdt.bytes(image);
        }
        // The closing pair's offset marks the end of the last image.
        subtables.u16(0).u16(static_cast<int>(ebdt.size() - start));
        break;
      case 2:
      case 5:
        // The size of the run's first image stands for every image of the run.
        subtables.u32(static_cast<quint32>(images.begin()->second.size()));
        subtables.u8(g.height).u8(g.width).u8(g.bearingX).u8(g.bearingY).u8(g.advance);
        subtables.u8(0).u8(0).u8(0);
        if (layout.indexFormat == 5) {
          subtables.u32(static_cast<quint32>(images.size()));
          for (const auto& [id, image] : images) subtables.u16(id);
          // Pads an odd count of 16-bit ids to a 4-byte boundary.
          if (subtables.size() % 4) subtables.u16(0);
        }
        for (const auto& [id, image] : images) ebdt.bytes(image);
        break;
    }
  }
  Writer eblc;
  eblc.u32(0x00020000).u32(1);
  // The one BitmapSize record follows the 8-byte header and spans 48 bytes, so the subtable array
  // starts at 56.
  eblc.u32(8 + 48).u32(static_cast<quint32>(array.size() + subtables.size()));
  eblc.u32(static_cast<quint32>(runs.size())).u32(0);
  // Writes the horizontal, then the vertical, line metrics: ascender, descender, widthMax, a caret
  // slope of 1/0, and six zero bytes.
  for (int i = 0; i < 2; ++i) eblc.u8(12).u8(-3).u8(12).u8(1).u8(0).u8(0).zeros(6);
  // ids ascend, so front and back are the strike's first and last glyph. The flag 1 marks
  // horizontal metrics.
  eblc.u16(ids.front()).u16(ids.back()).u8(layout.ppem).u8(layout.ppem);
  eblc.u8(layout.bitDepth).u8(1);
  eblc.bytes(array.data()).bytes(subtables.data());

  // std::map orders the tables by tag bytes, which gives the ascending directory order that sfnt
  // requires.
  const std::map<QByteArray, QByteArray> tables = {{"EBDT", ebdt.data()},
                                                   {"EBLC", eblc.data()},
                                                   {"cmap", cmapOf(map, layout.cmapFormat)},
                                                   {"name", nameOf(family)}};
  Writer face;
  face.u32(0x00010000).u16(static_cast<int>(tables.size())).u16(0).u16(0).u16(0);
  // Offsets are absolute in the file, so a face inside a collection adds its own base.
  quint32 at = base + 12 + 16 * static_cast<quint32>(tables.size());
  for (const auto& [tag, data] : tables) {
    face.bytes(tag).u32(0).u32(at).u32(static_cast<quint32>(data.size()));
    // Advances by the padded length, matching the zeros written below: a length of 37 moves 40
    // bytes.
    at += static_cast<quint32>((data.size() + 3) / 4 * 4);
  }
  for (const auto& [tag, data] : tables) face.bytes(data).zeros((4 - data.size() % 4) % 4);
  return face.data();
}

}  // namespace

QByteArray fontOf(const std::vector<Glyph>& glyphs, const Layout& layout, const QString& family,
                  const Rows& rows) {
  if (!layout.collection) return faceOf(glyphs, layout, family, rows, 0);
  // The other face comes first, right after the 20-byte collection header, under a different name,
  // so the reader must choose by family.
  const QByteArray other = faceOf(glyphs, layout, family + QStringLiteral(" Other"), rows, 20);
  const quint32 second = 20 + static_cast<quint32>(other.size());
  Writer ttc;
  ttc.bytes("ttcf").u32(0x00010000).u32(2).u32(20).u32(second).bytes(other);
  return ttc.bytes(faceOf(glyphs, layout, family, rows, second)).data();
}

std::vector<Glyph> glyphsOfCut(const QByteArray& cut) {
  const Place cmap = tableIn(cut, "cmap"), eblc = tableIn(cut, "EBLC"), ebdt = tableIn(cut, "EBDT");
  if (cmap.offset < 0 || eblc.offset < 0 || ebdt.offset < 0) return {};
  // The subtable offset of the first encoding record sits 8 bytes into cmap.
  const qsizetype map = cmap.offset + u32(cut, cmap.offset + 8);
  // The first BitmapSize's subtable array offset sits 8 bytes into EBLC.
  const qsizetype array = eblc.offset + u32(cut, eblc.offset + 8);
  const qsizetype subtable = array + u32(cut, array + 4);
  // Accepts only a format 12 map, one index subtable, index format 1 and image format 7.
  if (u16(cut, map) != 12 || u32(cut, eblc.offset + 16) != 1 || u16(cut, subtable) != 1 ||
      u16(cut, subtable + 2) != 7)
    return {};
  const int first = u16(cut, array), last = u16(cut, array + 2);
  const qsizetype images = ebdt.offset + u32(cut, subtable + 4);
  std::vector<Glyph> glyphs;
  for (quint32 k = 0, groups = u32(cut, map + 12); k < groups; ++k) {
    const qsizetype group = map + 16 + 12 * k;
    // Rejects a group that ends before it starts or spans more than 65536 characters, which also
    // bounds the loop below.
    if (u32(cut, group + 4) < u32(cut, group) || u32(cut, group + 4) - u32(cut, group) > 0xFFFF)
      return {};
    for (quint32 n = 0; n <= u32(cut, group + 4) - u32(cut, group); ++n) {
      const char32_t c = u32(cut, group) + n;
      // Widened to 64 bits so start id + n cannot wrap.
      const qint64 id = qint64{u32(cut, group + 8)} + n;
      if (id < first || id > last) return {};
      // Index format 1 keeps a 32-bit offset for each id from first on.
      const qsizetype at = images + u32(cut, subtable + 8 + 4 * (id - first));
      // The 8 bytes of big metrics must lie within the cut. The vertical ones are skipped.
      if (at + 8 > cut.size()) return {};
      const auto byte = [&](qsizetype i) { return static_cast<quint8>(cut[at + i]); };
      const auto signedByte = [&](qsizetype i) { return static_cast<qint8>(cut[at + i]); };
      Glyph g{c, byte(0), byte(1), signedByte(2), signedByte(3), byte(4), {}};
      g.bits = cut.mid(at + 8, (g.width * g.height + 7) / 8);
      // mid returns fewer bytes when the image runs past the end, and a short bitmap makes the
      // whole result empty.
      if (g.bits.size() != (g.width * g.height + 7) / 8) return {};
      glyphs.push_back(g);
    }
  }
  return glyphs;
}

std::vector<Glyph> drawnGlyphs() {
  struct Shape {
    char32_t character;
    int height, width, bearingX, bearingY, advance;
  };
  const Shape shapes[] = {
      {U' ', 1, 1, 0, 1, 6},      {U',', 3, 2, -1, 1, 3},     {U'A', 9, 7, 0, 9, 7},
      {U'B', 9, 6, 1, 9, 7},      {U'g', 9, 6, 0, 6, 7},      {U'兵', 12, 11, 0, 10, 12},
      {U'士', 12, 11, 0, 10, 12}, {U'攻', 12, 12, 0, 10, 12}, {U'白', 12, 11, 0, 10, 12},
      {U'自', 11, 9, 1, 10, 12},  {U'龍', 12, 11, 0, 10, 12},
  };
  std::vector<Glyph> glyphs;
  for (const Shape& s : shapes) {
    Glyph g{s.character, s.height, s.width, s.bearingX, s.bearingY, s.advance, {}};
    g.bits = QByteArray((s.width * s.height + 7) / 8, '\0');
    // A pixel is set where (7·bit + 3·character) mod 5 < 2. For the space (32), bit 0 gives 96 mod
    // 5 = 1, so it is set.
    for (int bit = 0; bit < s.width * s.height; ++bit)
      if ((bit * 7 + static_cast<int>(s.character) * 3) % 5 < 2)
        g.bits[bit / 8] = static_cast<char>(g.bits[bit / 8] | (0x80 >> (bit % 8)));
    glyphs.push_back(g);
  }
  return glyphs;
}

plat::qt::StrikeCut cutOf(const QString& path, const std::vector<char32_t>& characters,
                          const QString& family) {
  return {path, family, 12, characters, kCutFamily, 14, 3, 0};
}

QString Files::write(const QString& name, const QByteArray& bytes) {
  QFile file(dir_.filePath(name));
  // Returns an empty path when the file cannot be fully written, and cutBytes passes that path on
  // unchanged.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    return {};
  return file.fileName();
}

plat::qt::StrikeFace cutBytes(Files& files, const QByteArray& font,
                              const std::vector<char32_t>& characters, const QString& family) {
  // Each call rewrites font.ttf in the same temporary directory.
  return plat::qt::cutStrike(
      cutOf(files.write(QStringLiteral("font.ttf"), font), characters, family));
}

QByteArray drawnCut() {
  // The temporary directory and its file are removed when files goes out of scope, after the cut
  // has been read.
  Files files;
  const std::vector<Glyph> glyphs = drawnGlyphs();
  // The default Layout is map 12, index 1, image 7.
  return cutBytes(files, fontOf(glyphs, {}, kFamily), charactersOf(glyphs)).data;
}

std::vector<char32_t> systemCharacters() {
  std::vector<char32_t> characters;
  // toUcs4 yields one entry per code point.
  for (const uint c : QStringLiteral("士兵白龍自土轉職巫師結束計算攻防 Ag1,+").toUcs4())
    characters.push_back(c);
  return characters;
}

std::vector<char32_t> charactersOf(const std::vector<Glyph>& glyphs) {
  std::vector<char32_t> characters;
  for (const Glyph& g : glyphs) characters.push_back(g.character);
  return characters;
}

quint32 u32(const QByteArray& bytes, qsizetype at) {
  // An out-of-range read gives 0, so a damaged offset turns into a failed check instead of a read
  // past the bytes.
  return at >= 0 && at + 4 <= bytes.size() ? qFromBigEndian<quint32>(bytes.constData() + at) : 0;
}
quint16 u16(const QByteArray& bytes, qsizetype at) {
  return at >= 0 && at + 2 <= bytes.size() ? qFromBigEndian<quint16>(bytes.constData() + at) : 0;
}
// A field outside the bytes is the test's own fault: it fails, and nothing is written.
void put32(QByteArray& bytes, qsizetype at, quint32 value) {
  if (at >= 0 && at + 4 <= bytes.size())
    qToBigEndian(value, bytes.data() + at);
  else
    ADD_FAILURE() << "no 4-byte field at " << at << " in " << bytes.size() << " bytes";
}
void put16(QByteArray& bytes, qsizetype at, quint16 value) {
  if (at >= 0 && at + 2 <= bytes.size())
    qToBigEndian(value, bytes.data() + at);
  else
    ADD_FAILURE() << "no 2-byte field at " << at << " in " << bytes.size() << " bytes";
}

Place tableIn(const QByteArray& font, const char* tag, qsizetype face) {
  // numTables sits 4 bytes into the face, and the 16-byte records start at 12.
  for (qsizetype i = 0, n = u16(font, face + 4); i < n; ++i) {
    const qsizetype entry = face + 12 + 16 * i;
    // A record holds its tag first, then its offset at +8 and its length at +12.
    if (font.mid(entry, 4) == tag) return {entry, u32(font, entry + 8), u32(font, entry + 12)};
  }
  // A missing table leaves entry and offset at −1.
  return {};
}

}  // namespace font_fixture
