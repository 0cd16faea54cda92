#include "platform/qt/program_face.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <cstddef>

namespace plat::qt {

extern const char kProgramFace[];
extern const std::size_t kProgramFaceSize;

namespace {

// A 12 px line of Noto Sans CJK is 17 px tall: one line fills the usual 255-twip control.
constexpr int kPixelSize = 12;
constexpr const char* kFallbackFamily = "Noto Sans CJK TC";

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

}  // namespace plat::qt
