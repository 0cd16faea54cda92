// The program's cut of the system's bitmap strike (strike_face.h), offscreen: it draws each
// character exactly as the system face's own 12 px strike does, it keeps the built-in face's line
// and space, and a file that is missing, broken or of another face gives no face at all.
#include "platform/qt/strike_face.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <string>

#include "platform/qt/program_face.h"

namespace {

const QString kFile = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");
const QString kFamily = QStringLiteral("WenQuanYi Zen Hei Sharp");

plat::qt::StrikeCut cutOf(const QString& characters) {
  plat::qt::StrikeCut cut{kFile, kFamily, 12, {}, QStringLiteral("Strike Test Cut"), 14, 3, 0};
  for (const uint c : characters.toUcs4()) cut.characters.push_back(c);
  return cut;
}

// `text` drawn in black on white from the baseline at (4, 16).
QImage drawn(const QFont& font, const QString& text) {
  QImage image(80, 24, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(4, 16), text);
  return image;
}

TEST(StrikeFace, DrawsEachCharacterAsTheSystemStrikeDoes) {
  const QString characters = QStringLiteral("士兵白龍自土轉職巫師結束計算攻防Ag1,+");
  const plat::qt::StrikeFace face = plat::qt::cutStrike(cutOf(characters));
  ASSERT_FALSE(face.data.isEmpty())
      << kFamily.toStdString() << " is not installed at " << kFile.toStdString()
      << " (Debian's fonts-wqy-zenhei): tools/setup installs it";
  EXPECT_EQ(face.characters.size(), static_cast<std::size_t>(characters.toUcs4().size()));
  const QStringList families =
      QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(face.data));
  ASSERT_FALSE(families.isEmpty()) << "Qt does not load the cut";
  QFont cut(families.front());
  cut.setPixelSize(12);
  cut.setStyleStrategy(QFont::NoFontMerging);
  // The system face draws its strike where it draws without antialiasing.
  QFont system(kFamily);
  system.setPixelSize(12);
  system.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
  ASSERT_EQ(QFontInfo(system).family(), kFamily);
  // (Their advances may differ: Qt spaces the system face by its outlines' advances, the cut by
  // the bitmaps' own.)
  for (const QChar c : characters) {
    SCOPED_TRACE(QString(c).toStdString());
    EXPECT_EQ(drawn(cut, c), drawn(system, c));
  }
}

// A caption keeps its baseline and width whichever face draws it.
TEST(StrikeFace, KeepsTheBuiltInFacesLineAndSpace) {
  const QString family = plat::qt::strikeFamily();
  ASSERT_FALSE(family.isEmpty()) << "the system's strike is not installed (fonts-wqy-zenhei)";
  const QFont builtIn = QApplication::font();
  QFont strike = builtIn;
  strike.setFamilies({family});
  const QFontMetrics a(builtIn), b(strike);
  EXPECT_EQ(b.ascent(), a.ascent());
  EXPECT_EQ(b.descent(), a.descent());
  EXPECT_EQ(b.height(), a.height());
  EXPECT_EQ(b.horizontalAdvance(QLatin1Char(' ')), a.horizontalAdvance(QLatin1Char(' ')));
}

TEST(StrikeFace, NoFaceFromAWrongFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The collection's first megabyte: its directory, without the tables it points to.
  QFile whole(kFile);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly)) << "fonts-wqy-zenhei is not installed";
  const QString cutShort = dir.filePath(QStringLiteral("short.ttc"));
  QFile truncated(cutShort);
  ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
  truncated.write(whole.read(1 << 20));
  truncated.close();
  const QString notAFont = dir.filePath(QStringLiteral("text.ttc"));
  QFile text(notAFont);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write(QByteArray(4096, 'x'));
  text.close();

  struct Case {
    const char* what;
    QString path;
    QString family;
    int ppem;
  };
  const Case cases[] = {
      {"no file", dir.filePath(QStringLiteral("missing.ttc")), kFamily, 12},
      {"not a font", notAFont, kFamily, 12},
      {"cut short", cutShort, kFamily, 12},
      {"a family it does not hold", kFile, QStringLiteral("No Such Family"), 12},
      {"a face without strikes", kFile, QStringLiteral("WenQuanYi Zen Hei Mono"), 12},
      {"no strike of that size", kFile, kFamily, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::qt::StrikeCut cut = cutOf(QStringLiteral("士兵"));
    cut.path = c.path;
    cut.family = c.family;
    cut.ppem = c.ppem;
    const plat::qt::StrikeFace face = plat::qt::cutStrike(cut);
    EXPECT_TRUE(face.data.isEmpty());
    EXPECT_TRUE(face.characters.empty());
  }
}

}  // namespace
