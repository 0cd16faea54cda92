// Damaged fonts at the strike's path (strike_face.h): each read ends at once and gives the whole
// cut or no face; never a hang, a crash or a read past the bytes. The damage is done to the cut
// of the drawn glyphs (font_fixture.h), itself a valid font, and to fonts written in the other
// layouts the reader takes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <functional>
#include <random>

#include "font_fixture.h"

namespace {

using namespace font_fixture;

// A read of a font of a few kilobytes takes well under a millisecond; this leaves room for the
// sanitizers and a loaded machine, and none for a search that goes round for ever.
constexpr qint64 kBoundMs = 2000;

// The cut of the font in `path`, from its face of the cut's family, and how long it took.
plat::qt::StrikeFace timedCut(const QString& path, qint64& ms) {
  QElapsedTimer timer;
  timer.start();
  plat::qt::StrikeFace face =
      plat::qt::cutStrike(cutOf(path, charactersOf(drawnGlyphs()), kCutFamily));
  ms = timer.elapsed();
  return face;
}

// The cut as the n-th of `count` faces of a collection that lists the cut at every place.
QByteArray inCollection(const QByteArray& cut, quint32 count) {
  const quint32 base = 12 + 4 * count;
  QByteArray face = cut;
  for (int i = 0, n = u16(face, 4); i < n; ++i)
    put32(face, 20 + 16 * i, u32(face, 20 + 16 * i) + base);
  QByteArray ttc("ttcf\0\1\0\0", 8);
  ttc.append(4, '\0');
  put32(ttc, 8, count);
  QByteArray offset(4, '\0');
  put32(offset, 0, base);
  return ttc + offset.repeated(count) + face;
}

TEST(DamagedFont, TheCutItselfGivesItsFace) {
  Files files;
  qint64 ms = 0;
  const QByteArray cut = drawnCut();
  ASSERT_FALSE(cut.isEmpty()) << "no cut to read back";
  EXPECT_EQ(timedCut(files.write(QStringLiteral("cut.ttf"), cut), ms).data, cut);
  EXPECT_EQ(timedCut(files.write(QStringLiteral("cut.ttc"), inCollection(cut, 3)), ms).data, cut);
}

TEST(DamagedFont, EachDamageOfTheCutGivesNoFace) {
  const QByteArray cut = drawnCut();
  const Place cmap = tableIn(cut, "cmap"), eblc = tableIn(cut, "EBLC"), ebdt = tableIn(cut, "EBDT"),
              name = tableIn(cut, "name");
  ASSERT_GE(cmap.offset, 0);
  // The cut's one format 12 map, its strike's size record and that strike's one index subtable.
  const qsizetype groups = cmap.offset + u32(cut, cmap.offset + 8), strike = eblc.offset + 8;
  const qsizetype array = eblc.offset + u32(cut, strike);
  const qsizetype subtable = array + u32(cut, array + 4);
  using Damage = std::function<void(QByteArray&)>;
  const auto set32 = [](qsizetype at, quint32 v) {
    return [=](QByteArray& b) { put32(b, at, v); };
  };
  const auto set16 = [](qsizetype at, quint16 v) {
    return [=](QByteArray& b) { put16(b, at, v); };
  };
  const auto cutAt = [](qsizetype at) { return [=](QByteArray& b) { b.truncate(at); }; };
  struct Row {
    const char* what;
    Damage damage;
  };
  const Row rows[] = {
      // Counts past their tables.
      {"the map's group count 0x90000000", set32(groups + 12, 0x90000000)},
      {"the map's group count one past its table", set32(groups + 12, u32(cut, groups + 12) + 1)},
      {"the strike's count of index subtables 0xC0000000", set32(strike + 8, 0xC0000000)},
      {"the strike's count of index subtables 0xA0000000", set32(strike + 8, 0xA0000000)},
      {"the map's count of subtables", set16(cmap.offset + 2, 0xFFFF)},
      {"the name's count of records", set16(name.offset + 2, 0xFFFF)},
      {"the count of strikes", set32(eblc.offset + 4, 0x10000000)},
      {"the count of tables", set16(4, 0xFFFF)},
      // Offsets past the end.
      {"the images' table past the end", set32(ebdt.entry + 8, 0xFFFFFF00)},
      {"the map's subtable past the end", set32(cmap.offset + 8, 0xFFFFFFF0)},
      {"the strike's index past the end", set32(strike, 0xFFFFFFF0)},
      {"the index subtable past the end", set32(array + 4, 0x7FFFFFF0)},
      {"the images past the end", set32(subtable + 4, 0xFFFFFFF0)},
      {"the family's text past the end", set16(name.offset + 4, 0xFFF0)},
      // Lengths over the cap, and tables shorter than what they hold.
      {"the name's length over the cap", set32(name.entry + 12, (4 << 20) + 1)},
      {"the name's length over the cap, in a file longer than that",
       [&](QByteArray& b) {
         b.append((4 << 20) + 64, '\0'), put32(b, name.entry + 12, (4 << 20) + 1);
       }},
      {"the index's length over the cap", set32(strike + 4, 0x7FFFFFFF)},
      {"the map's length short of its groups", set32(cmap.entry + 12, 28)},
      {"the index's length short of its subtable", set32(strike + 4, 12)},
      {"the file cut short in the directory", cutAt(20)},
      {"the file cut short in the images", cutAt(ebdt.offset + ebdt.length / 2)},
      {"the file cut short in the name", cutAt(name.offset + name.length - 1)},
      // Nothing where something is needed.
      {"no groups", set32(groups + 12, 0)},
      {"no index subtables", set32(strike + 8, 0)},
      {"no strikes", set32(eblc.offset + 4, 0)},
      {"no map subtables", set16(cmap.offset + 2, 0)},
      {"no tables", set16(4, 0)},
      {"a bit depth of 2", [&](QByteArray& b) { b[strike + 46] = 2; }},
      // Collections.
      {"a collection of 100000 faces", [](QByteArray& b) { b = inCollection(b, 100000); }},
      {"a collection of 0xFFFFFFFF faces",
       [](QByteArray& b) { b = inCollection(b, 1), put32(b, 8, 0xFFFFFFFF); }},
      {"a collection of no faces", [](QByteArray& b) { b = inCollection(b, 1), put32(b, 8, 0); }},
  };
  Files files;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QByteArray damaged = cut;
    row.damage(damaged);
    ASSERT_NE(damaged, cut);
    qint64 ms = 0;
    const plat::qt::StrikeFace face =
        timedCut(files.write(QStringLiteral("damaged.ttf"), damaged), ms);
    EXPECT_TRUE(face.data.isEmpty());
    EXPECT_LT(ms, kBoundMs);
  }
}

// The first index subtable of a font that fontOf wrote.
qsizetype firstIndexSubtable(const QByteArray& font) {
  const qsizetype array =
      tableIn(font, "EBLC").offset + u32(font, tableIn(font, "EBLC").offset + 8);
  return array + u32(font, array + 4);
}

// Counts past their tables in the layouts that the cut does not use, over glyphs of one size
// (which index formats 4 and 5 then hold in one subtable).
TEST(DamagedFont, CountsPastTheirTablesInOtherLayoutsGiveNoFace) {
  struct Row {
    const char* what;
    Layout layout;
    qsizetype (*field)(const QByteArray& font);
    int bytes;
    quint32 count;
  };
  const auto segments = [](const QByteArray& f) { return tableIn(f, "cmap").offset + 12 + 6; };
  const auto pairs = [](const QByteArray& f) { return firstIndexSubtable(f) + 8; };
  const auto glyphIds = [](const QByteArray& f) { return firstIndexSubtable(f) + 20; };
  const Row rows[] = {
      {"map 4's segments", {4, 1, 7}, segments, 2, 0xFFFE},
      {"index 4's pairs", {12, 4, 7}, pairs, 4, 0x10000},
      {"index 4's pairs, 2^31 - 1", {12, 4, 7}, pairs, 4, 0x7FFFFFFF},
      {"index 4's pairs, 2^32 - 1", {12, 4, 7}, pairs, 4, 0xFFFFFFFF},
      {"index 5's glyphs", {12, 5, 5}, glyphIds, 4, 0x10000},
      {"index 5's glyphs, 2^32 - 1", {12, 5, 5}, glyphIds, 4, 0xFFFFFFFF},
  };
  std::vector<Glyph> glyphs;
  for (const Glyph& g : drawnGlyphs())
    if (g.height == 12 && g.width == 11) glyphs.push_back(g);
  ASSERT_EQ(glyphs.size(), 4u);
  Files files;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QByteArray font = fontOf(glyphs, row.layout, kFamily);
    ASSERT_EQ(cutBytes(files, font, charactersOf(glyphs)).characters, charactersOf(glyphs));
    if (row.bytes == 4)
      put32(font, row.field(font), row.count);
    else
      put16(font, row.field(font), static_cast<quint16>(row.count));
    QElapsedTimer timer;
    timer.start();
    const plat::qt::StrikeFace face = cutBytes(files, font, charactersOf(glyphs));
    EXPECT_LT(timer.elapsed(), kBoundMs);
    EXPECT_TRUE(face.data.isEmpty());
  }
}

// The bitmaps that one cut reads are capped at 4 MiB in all. Two glyphs' images lie apart in the
// file, each read on its own and each under the cap, their sizes padded past what the bitmaps
// need: at the cap they give the face, a byte over it none.
TEST(DamagedFont, BitmapsOverTheCapInAllGiveNoFace) {
  constexpr qsizetype kCap = 4 << 20;
  struct Row {
    const char* what;
    qsizetype first, second;  // the two images' sizes, metrics included
    bool face;
  };
  const Row rows[] = {
      {"two images of 2 MiB: at the cap", kCap / 2, kCap / 2, true},
      {"a byte over the cap", kCap / 2, kCap / 2 + 1, false},
      {"a small image and a large one, at the cap", 100, kCap - 100, true},
      {"a small image and a large one, a byte over", 101, kCap - 100, false},
  };
  // The glyph between the two is not asked for: its image keeps theirs apart by more than the
  // reader ever reads across in one go.
  const std::vector<Glyph> glyphs = {{U'a', 1, 8, 0, 1, 8, QByteArray(1, '\x81')},
                                     {U'b', 2, 8, 0, 2, 8, QByteArray(2, '\x42')},
                                     {U'c', 3, 8, 0, 3, 8, QByteArray(3, '\x24')}};
  constexpr qsizetype kMetrics = 8;
  Files files;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Rows padded = {{U'a', glyphs[0].bits.leftJustified(row.first - kMetrics, '\0')},
                         {U'b', glyphs[1].bits.leftJustified(1024, '\0')},
                         {U'c', glyphs[2].bits.leftJustified(row.second - kMetrics, '\0')}};
    const plat::qt::StrikeFace face =
        cutBytes(files, fontOf(glyphs, {}, kFamily, padded), {U'a', U'c'});
    if (row.face) {
      EXPECT_EQ(face.characters, (std::vector<char32_t>{U'a', U'c'}));
      EXPECT_EQ(glyphsOfCut(face.data), (std::vector<Glyph>{glyphs[0], glyphs[2]}));
    } else {
      EXPECT_TRUE(face.data.isEmpty());
    }
  }
}

// Debian's collection, damaged in one count of every face: the 12 px strike's count of index
// subtables, or the count of groups of the format 12 map. Each gives none, although the file holds
// another map of the same characters: the program draws as it does without the package.
TEST(DamagedFont, TheSystemStrikeDamagedInOneCountGivesNone) {
  QFile system(kSystemFont);
  if (!system.open(QIODevice::ReadOnly)) GTEST_SKIP() << "fonts-wqy-zenhei is not installed";
  const QByteArray whole = system.readAll();
  ASSERT_EQ(whole.left(4), "ttcf");
  std::vector<qsizetype> strikes, maps;
  for (quint32 i = 0, n = u32(whole, 8); i < n; ++i) {
    const qsizetype face = u32(whole, 12 + 4 * i);
    if (const Place eblc = tableIn(whole, "EBLC", face); eblc.offset >= 0)
      for (quint32 k = 0; k < u32(whole, eblc.offset + 4); ++k)
        if (const qsizetype record = eblc.offset + 8 + 48 * k; whole[record + 45] == 12)
          strikes.push_back(record + 8);
    const Place cmap = tableIn(whole, "cmap", face);
    for (quint32 k = 0; k < u16(whole, cmap.offset + 2); ++k)
      if (const qsizetype map = cmap.offset + u32(whole, cmap.offset + 8 + 8 * k);
          u16(whole, map) == 12)
        maps.push_back(map + 12);
  }
  ASSERT_FALSE(strikes.empty());
  ASSERT_FALSE(maps.empty());
  Files files;
  const auto cut = [&](const QByteArray& font) {
    return plat::qt::cutStrike(
        cutOf(files.write(QStringLiteral("system.ttc"), font), systemCharacters(), kSystemFamily));
  };
  const QByteArray undamaged = cut(whole).data;
  ASSERT_FALSE(undamaged.isEmpty());
  struct Row {
    const char* what;
    const std::vector<qsizetype>& counts;
    quint32 value;
  };
  const Row rows[] = {{"the strike's count of index subtables", strikes, 0xC0000000},
                      {"the map's count of groups", maps, 0x90000000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QByteArray damaged = whole;
    for (const qsizetype at : row.counts) put32(damaged, at, row.value);
    QElapsedTimer timer;
    timer.start();
    const QByteArray face = cut(damaged).data;
    EXPECT_LT(timer.elapsed(), kBoundMs);
    EXPECT_TRUE(face.isEmpty());
  }
}

// What lies at the path may be no font at all.
TEST(DamagedFont, NoFaceFromWhatIsNotAFont) {
  Files files;
  const QByteArray cut = drawnCut();
  const QString folder = files.path(QStringLiteral("folder.ttf"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString fifo = files.path(QStringLiteral("pipe.ttf"));
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString locked = files.write(QStringLiteral("locked.ttf"), cut);
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
  std::mt19937 random(7);
  QByteArray noise(64 << 10, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  struct Row {
    const char* what;
    QString path;
  };
  const Row rows[] = {
      {"no file", files.path(QStringLiteral("missing.ttf"))},
      {"an empty file", files.write(QStringLiteral("empty.ttf"), {})},
      {"a folder", folder},
      {"a pipe that nothing writes to", fifo},
      {"a device", QStringLiteral("/dev/zero")},
      {"text", files.write(QStringLiteral("text.ttf"), QByteArray(4096, 'x'))},
      {"noise", files.write(QStringLiteral("noise.ttf"), noise)},
      {"a collection's header alone", files.write(QStringLiteral("header.ttc"), cut.left(12))},
      // Its owner can still read it when that is root.
      {"a file no one may read", ::geteuid() == 0 ? QString() : locked},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    qint64 ms = 0;
    EXPECT_TRUE(timedCut(row.path, ms).data.isEmpty());
    EXPECT_LT(ms, kBoundMs);
  }
}

// A few thousand random changes of the cut's bytes, from a fixed seed: each read ends at once and
// gives a face that reads back whole, or none.
TEST(DamagedFont, RandomChangesOfTheCutGiveAWholeFaceOrNone) {
  constexpr unsigned kSeed = 20240611;
  constexpr int kRounds = 3000;
  std::mt19937 random(kSeed);
  const QByteArray cut = drawnCut();
  ASSERT_GT(cut.size(), 4) << "no cut to change";
  const std::vector<char32_t> characters = charactersOf(drawnGlyphs());
  const quint32 extremes[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  Files files;
  int faces = 0;
  for (int round = 0; round < kRounds; ++round) {
    QByteArray damaged = cut;
    for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
      const qsizetype at = static_cast<qsizetype>(random() % (cut.size() - 4));
      switch (random() % 3) {
        case 0:
          damaged[at] = static_cast<char>(random());
          break;
        case 1:
          put16(damaged, at & ~1, static_cast<quint16>(extremes[random() % std::size(extremes)]));
          break;
        default:
          put32(damaged, at & ~1, extremes[random() % std::size(extremes)]);
      }
    }
    const QString path = files.write(QStringLiteral("changed.ttf"), damaged);
    QElapsedTimer timer;
    timer.start();
    const plat::qt::StrikeFace face = plat::qt::cutStrike(cutOf(path, characters, kCutFamily));
    const qint64 ms = timer.elapsed();
    const bool whole = face.data.isEmpty()
                           ? face.characters.empty()
                           : glyphsOfCut(face.data).size() == face.characters.size() &&
                                 std::includes(characters.begin(), characters.end(),
                                               face.characters.begin(), face.characters.end());
    if (ms >= kBoundMs || !whole)
      FAIL() << "seed " << kSeed << ", round " << round << ": " << ms << " ms, "
             << (whole ? "a whole face or none" : "a broken face");
    faces += !face.data.isEmpty();
  }
  // Most changes hit the bitmaps, which still make a face.
  EXPECT_GT(faces, kRounds / 4);
}

}  // namespace
