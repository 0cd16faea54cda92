#include "platform/qt/program_face.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/qt/strike_face.h"

namespace plat::qt {

extern const char kProgramFace[];
extern const std::size_t kProgramFaceSize;
extern const char32_t kProgramCharacters[];
extern const std::size_t kProgramCharacterCount;

namespace {

// A 12 px line of Noto Sans CJK is 17 px tall: one line fills the usual 255-twip control.
constexpr int kPixelSize = 12;
constexpr const char* kFallbackFamily = "Noto Sans CJK TC";

// Where Debian's fonts-wqy-zenhei puts the face, which has bitmap strikes from 12 to 16 px; and
// the family of the program's cut of its 12 px strike.
constexpr const char* kStrikeFile = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
constexpr const char* kStrikeSource = "WenQuanYi Zen Hei Sharp";
constexpr const char* kStrikeFamily = "Growth Simulator Han Strike";

struct Strike {
  bool installed = false;
  QString family;                    // empty where the system lacks the face
  std::vector<char32_t> characters;  // those the strike has, in order
};

// Cuts the strike down to the program's characters and registers it, once. The cut takes the
// built-in face's line at 12 px, so that a caption keeps its baseline whichever of the two draws
// it, and its space (3 px, where the strike's is 6), so that a caption mixing Han with other text
// keeps the width it has in the built-in face. Qt forgets every font it has loaded when a face is
// added: the program adds this one before it draws anything.
StrikeFace cutProgramStrike() {
  const QByteArray programFace =
      QByteArray::fromRawData(kProgramFace, static_cast<qsizetype>(kProgramFaceSize));
  const WholePixels programPixels = wholePixelsOf(programFace, kPixelSize);
  return cutStrike({QString::fromLatin1(kStrikeFile),
                    QString::fromLatin1(kStrikeSource),
                    kPixelSize,
                    {kProgramCharacters, kProgramCharacters + kProgramCharacterCount},
                    QString::fromLatin1(kStrikeFamily),
                    programPixels.ascent,
                    programPixels.descent,
                    programPixels.space});
}

const Strike& installedStrike() {
  static Strike s;
  if (s.installed) return s;
  s.installed = true;
  StrikeFace face = cutProgramStrike();
  if (face.data.isEmpty()) return s;
  const int id = QFontDatabase::addApplicationFontFromData(face.data);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) return s;
  s.family = families.front();
  s.characters = std::move(face.characters);
  return s;
}

}  // namespace

void installProgramFace() {
  const int id = QFontDatabase::addApplicationFontFromData(
      QByteArray::fromRawData(kProgramFace, static_cast<qsizetype>(kProgramFaceSize)));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  QFont font(families.isEmpty() ? QString::fromLatin1(kFallbackFamily) : families.front());
  font.setPixelSize(kPixelSize);
  // Han and Latin need no OpenType shaping; the face carries no hinting instructions, and
  // unhinted outlines load without any per-glyph analysis.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(families.isEmpty()
                            ? QFont::PreferNoShaping
                            : QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (std::any_of(screens.begin(), screens.end(),
                  [](const QScreen* s) { return s->devicePixelRatio() == 1; }))
    installedStrike();
  QApplication::setFont(font);
}

QFont fontForText(const QFont& font, const QString& text) {
  // Only the built-in face stands alone; any other font already falls back by itself.
  if (!(font.styleStrategy() & QFont::NoFontMerging)) return font;
  const QFontMetrics face(font);
  for (const uint c : text.toUcs4()) {
    if (!face.inFontUcs4(c)) {
      QFont fallback = font;
      fallback.setFamilies({font.family(), QString::fromLatin1(kFallbackFamily)});
      fallback.setStyleStrategy(QFont::PreferNoShaping);
      return fallback;
    }
  }
  return font;
}

std::optional<QFont> strikeFont(const QFont& font, const QString& text, qreal ratio) {
  // Only the built-in face stands alone, and the strike has its one size.
  const QList<uint> characters = text.toUcs4();
  if (ratio != 1 || !(font.styleStrategy() & QFont::NoFontMerging) ||
      font.pixelSize() != kPixelSize ||
      std::none_of(characters.begin(), characters.end(),
                   [](uint c) { return QChar::script(c) == QChar::Script_Han; }))
    return std::nullopt;
  const Strike& s = installedStrike();
  if (s.family.isEmpty()) return std::nullopt;
  for (const uint c : characters)
    if (!std::binary_search(s.characters.begin(), s.characters.end(), char32_t(c)))
      return std::nullopt;
  // The built-in face's font in all but its family: one font, as a control resolves it against
  // its window's, and so one font engine.
  QFont strike = font;
  strike.setFamilies({s.family});
  return strike;
}

QString strikeFamily() { return installedStrike().family; }

}  // namespace plat::qt
