// The cut of a bitmap strike (strike_face.h) from fonts that these tests write in every layout
// the reader takes, of glyphs drawn by the fixture and of glyphs spelled out here byte by byte;
// and, where Debian's fonts-wqy-zenhei is installed, from its 12 px strike.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "font_fixture.h"

namespace {

using namespace font_fixture;

TEST(StrikeCut, KeepsEveryGlyphAsDrawnAndNoneOfACharacterItLacks) {
  Files files;
  const std::vector<Glyph> glyphs = drawnGlyphs();
  std::vector<char32_t> asked = charactersOf(glyphs);
  asked.insert(asked.begin() + 3, {U'無', U'Z', U'\U00020000'});
  const plat::qt::StrikeFace face = cutBytes(files, fontOf(glyphs, {}, kFamily), asked);
  EXPECT_EQ(face.characters, charactersOf(glyphs));
  EXPECT_EQ(glyphsOfCut(face.data), glyphs);
}

// Every layout that the reader takes: character map, index and image formats.
struct LayoutRow {
  const char* what;
  Layout layout;
};
const LayoutRow kLayouts[] = {
    {"map 12, index 1, image 7", {12, 1, 7}},
    {"map 4, index 1, image 7", {4, 1, 7}},
    {"index 1, image 1 (small metrics, rows of whole bytes)", {12, 1, 1}},
    {"index 1, image 2 (small metrics, rows of bits)", {12, 1, 2}},
    {"index 1, image 6 (big metrics, rows of whole bytes)", {12, 1, 6}},
    {"index 2, image 5 (the index's metrics)", {12, 2, 5}},
    {"index 2, image 7", {4, 2, 7}},
    {"index 3 (16-bit offsets), image 1", {12, 3, 1}},
    {"index 3, image 7", {4, 3, 7}},
    {"index 4 (glyph and offset pairs), image 6", {12, 4, 6}},
    {"index 4, image 2", {4, 4, 2}},
    {"index 5 (a glyph list), image 5", {12, 5, 5}},
    {"index 5, image 5, map 4", {4, 5, 5}},
    {"the second face of a collection", {4, 4, 7, 1, 12, true}},
};

struct Source {
  std::string what;
  QByteArray cut;
};

// The drawn glyphs' cut, and the system strike's cut of some of the program's characters where
// the system has it.
std::vector<Source> cuts() {
  std::vector<Source> sources = {{"drawn glyphs", drawnCut()}};
  if (QFileInfo(kSystemFont).isFile())
    sources.push_back(
        {"the system strike",
         plat::qt::cutStrike(cutOf(kSystemFont, systemCharacters(), kSystemFamily)).data});
  return sources;
}

// Each layout of the same glyphs gives the same cut, byte for byte.
TEST(StrikeCut, ReadsEveryLayoutItTakesAsTheSameBits) {
  Files files;
  for (const Source& source : cuts()) {
    SCOPED_TRACE(source.what);
    const std::vector<Glyph> glyphs = glyphsOfCut(source.cut);
    ASSERT_FALSE(glyphs.empty());
    for (const LayoutRow& row : kLayouts) {
      SCOPED_TRACE(row.what);
      const plat::qt::StrikeFace face =
          cutBytes(files, fontOf(glyphs, row.layout, kFamily), charactersOf(glyphs));
      EXPECT_EQ(face.data, source.cut);
      EXPECT_EQ(face.characters, charactersOf(glyphs));
    }
  }
}

// Glyphs whose bitmaps are spelled out here by hand, in rows of bits one straight after another
// and in rows of whole bytes. Neither the fixture's packing of a glyph's bits into rows nor the
// program's own unpacking makes these bytes, so a bit order or a row length that the two got wrong
// alike still shows.
struct Spelled {
  Glyph glyph;  // its bits: rows of bits
  QByteArray byteRows;
};

std::vector<Spelled> spelledGlyphs() {
  const auto bytes = [](std::initializer_list<quint8> b) {
    return QByteArray(reinterpret_cast<const char*>(std::data(b)),
                      static_cast<qsizetype>(b.size()));
  };
  return {
      // #...#   88
      // .###.   70
      // ....#   08
      // ##..#   C8   (one row below the baseline, one column left of the origin)
      {{U'q', 4, 5, -1, 3, 6, bytes({0x8B, 0x83, 0x90})}, bytes({0x88, 0x70, 0x08, 0xC8})},
      // #.#.#.#.#   AA 80
      // ........#   00 80
      {{U'乙', 2, 9, 0, 8, 12, bytes({0xAA, 0x80, 0x40})}, bytes({0xAA, 0x80, 0x00, 0x80})},
      // #######.   FE   (a row of exactly one byte: both ways alike)
      // #......#   81
      // .#######   7F
      {{U'口', 3, 8, 2, 7, 12, bytes({0xFE, 0x81, 0x7F})}, bytes({0xFE, 0x81, 0x7F})},
      // ##.......#   C0 40
      // .#.#.#.#.#   55 40
      // #.......##   80 C0
      {{U'甲', 3, 10, 1, 9, 12, bytes({0xC0, 0x55, 0x58, 0x0C})},
       bytes({0xC0, 0x40, 0x55, 0x40, 0x80, 0xC0})},
  };
}

TEST(StrikeCut, ReadsBitsSpelledOutByHandInEveryLayout) {
  const std::vector<Spelled> spelled = spelledGlyphs();
  std::vector<Glyph> glyphs;
  for (const Spelled& s : spelled) glyphs.push_back(s.glyph);
  Files files;
  for (const LayoutRow& row : kLayouts) {
    SCOPED_TRACE(row.what);
    const bool wholeBytes = row.layout.imageFormat == 1 || row.layout.imageFormat == 6;
    Rows rows;
    for (const Spelled& s : spelled)
      rows[s.glyph.character] = wholeBytes ? s.byteRows : s.glyph.bits;
    const plat::qt::StrikeFace face =
        cutBytes(files, fontOf(glyphs, row.layout, kFamily, rows), charactersOf(glyphs));
    EXPECT_EQ(face.characters, charactersOf(glyphs));
    EXPECT_EQ(glyphsOfCut(face.data), glyphs);
  }
}

TEST(StrikeCut, NoFaceFromAStrikeItDoesNotRead) {
  struct Row {
    const char* what;
    Layout layout;
    QString family = kFamily;
  };
  const Row rows[] = {
      {"two bits a pixel", {12, 1, 7, 2}},
      {"eight bits a pixel", {12, 1, 7, 8}},
      {"a strike of 11 px", {12, 1, 7, 1, 11}},
      {"a strike of 13 px", {4, 3, 1, 1, 13}},
      {"another family", {}, QStringLiteral("Fixture")},
      {"another family, in a collection", {12, 1, 7, 1, 12, true}, kFamily + QLatin1Char(' ')},
      {"an index format it does not know", {12, 6, 7}},
      {"an image format it does not read (outlines' bitmaps)", {12, 1, 8}},
      {"image format 5 without the index's metrics", {12, 1, 5}},
  };
  Files files;
  const std::vector<Glyph> glyphs = drawnGlyphs();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const plat::qt::StrikeFace face =
        cutBytes(files, fontOf(glyphs, row.layout, row.family), charactersOf(glyphs));
    EXPECT_TRUE(face.data.isEmpty());
    EXPECT_TRUE(face.characters.empty());
  }
}

// The cut's space: the strike's own where the cut asks for none, else the cut's, but never
// narrower than the space's ink.
TEST(StrikeCut, TakesTheSpaceOfTheCutOrKeepsTheStrikes) {
  struct Row {
    int strikeAdvance, inkWidth, cutSpace, advance;
  };
  const Row rows[] = {
      {6, 0, 0, 6}, {5, 0, 0, 5}, {6, 0, 3, 3}, {6, 0, 9, 9}, {6, 5, 3, 5}, {6, 5, 0, 6},
  };
  Files files;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "a space of " << row.strikeAdvance << " px, ink "
                                    << row.inkWidth << " px wide, the cut's " << row.cutSpace);
    std::vector<Glyph> glyphs = {
        {U' ', 1, row.inkWidth, 0, 1, row.strikeAdvance, QByteArray((row.inkWidth + 7) / 8, '\0')},
        drawnGlyphs()[2]};
    plat::qt::StrikeCut cut =
        cutOf(files.write(QStringLiteral("space.ttf"), fontOf(glyphs, {}, kFamily)), {U' ', U'A'});
    cut.space = row.cutSpace;
    const std::vector<Glyph> cutGlyphs = glyphsOfCut(plat::qt::cutStrike(cut).data);
    ASSERT_EQ(cutGlyphs.size(), 2u);
    EXPECT_EQ(cutGlyphs[0].advance, row.advance);
    EXPECT_EQ(cutGlyphs[1], glyphs[1]);
  }
}

}  // namespace
