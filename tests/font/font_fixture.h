#pragma once
// Font files for the font reader's tests, written here from glyphs in any of the layouts that the
// reader takes, and this file's own reading of the program's cut (one format 12 map, one index
// subtable of format 1, images of format 7), so that a cut is rewritten into another layout.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <vector>

#include "platform/qt/strike_face.h"

namespace font_fixture {

struct Glyph {
  char32_t character = 0;
  int height = 0, width = 0, bearingX = 0, bearingY = 0, advance = 0;
  QByteArray bits;  // rows one after another, bit by bit, the first pixel in the highest bit
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

struct Layout {
  int cmapFormat = 12;  // 4 or 12
  int indexFormat = 1;  // 1 to 5
  int imageFormat = 7;  // 1, 2, 5, 6 or 7
  int bitDepth = 1;
  int ppem = 12;
  bool collection = false;  // a collection whose second face is this one, after another family
};

// For some characters, what their images hold after the metrics, in place of the rows that fontOf
// writes from their bits: rows spelled out by a test, or more bytes than the bitmap needs.
using Rows = std::map<char32_t, QByteArray>;

// A face of `family` holding only what a cut reads: its name, character map and one strike.
QByteArray fontOf(const std::vector<Glyph>& glyphs, const Layout& layout, const QString& family,
                  const Rows& rows = {});

// The glyphs of a cut, in the order of their characters; none where it is not laid out as the
// program lays out its cut.
std::vector<Glyph> glyphsOfCut(const QByteArray& cut);

// A few glyphs drawn for the tests: Latin with descenders and negative bearings, a space, Han
// of one size and another, consecutive characters.
std::vector<Glyph> drawnGlyphs();

// The family of the faces that fontOf writes for the tests, and a cut of the 12 px strike of a
// family in a file; its new face is named kCutFamily, with a line of 14 over 3 pixels.
inline const QString kFamily = QStringLiteral("Fixture Sharp");
inline const QString kCutFamily = QStringLiteral("Test Cut");
plat::qt::StrikeCut cutOf(const QString& path, const std::vector<char32_t>& characters,
                          const QString& family = kFamily);

// Debian's fonts-wqy-zenhei, where it is installed: its face with a 12 px strike, and some of
// the program's characters that the strike has.
inline const QString kSystemFont = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");
inline const QString kSystemFamily = QStringLiteral("WenQuanYi Zen Hei Sharp");
std::vector<char32_t> systemCharacters();

// Where the tests write their files.
class Files {
 public:
  // The file `name`, holding `bytes`.
  QString write(const QString& name, const QByteArray& bytes);
  QString path(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

// The cut of `font` (its bytes in a file) for those characters, from its face of `family`.
plat::qt::StrikeFace cutBytes(Files& files, const QByteArray& font,
                              const std::vector<char32_t>& characters,
                              const QString& family = kFamily);

// The cut of the drawn glyphs: a valid font of one face, of the family kCutFamily.
QByteArray drawnCut();

// The characters of those glyphs.
std::vector<char32_t> charactersOf(const std::vector<Glyph>& glyphs);

// Big-endian fields of a font, for a test that damages one.
quint32 u32(const QByteArray& bytes, qsizetype at);
quint16 u16(const QByteArray& bytes, qsizetype at);
void put32(QByteArray& bytes, qsizetype at, quint32 value);
void put16(QByteArray& bytes, qsizetype at, quint16 value);

// Where a table lies in the face whose directory is at `face`; -1 where it has none.
struct Place {
  qsizetype entry = -1;  // its record in the directory
  qsizetype offset = -1;
  qsizetype length = 0;
};
Place tableIn(const QByteArray& font, const char* tag, qsizetype face = 0);

}  // namespace font_fixture
