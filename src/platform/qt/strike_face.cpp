/*
 * Reads the face's tables, sorts the characters asked for and drops duplicates, reads their
 * bitmaps through glyphsOf and builds the face with buildFace; any step that finds nothing gives
 * an empty StrikeFace.
 */
#include "platform/qt/strike_face.h"

#include <algorithm>

#include "platform/qt/font_file.h"
#include "platform/qt/strike_build.h"
#include "platform/qt/strike_glyphs.h"

namespace plat::qt {

StrikeFace cutStrike(const StrikeCut& cut) {
  font_file::Source source(cut.path);
  const font_file::Tables tables = font_file::faceOf(source, cut.family);
  if (tables.empty()) return {};
  std::vector<char32_t> characters = cut.characters;
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  strike::Glyphs strike = strike::glyphsOf(source, tables, characters, cut.ppem);
  if (strike.glyphs.empty()) return {};
  // A space's advance becomes cut.space, but never less than its bitmap's right edge: space 3,
  // bearingX 1 and width 4 give 5.
  for (strike::Glyph& g : strike.glyphs)
    if (g.character == U' ' && cut.space > 0)
      g.metrics.advance =
          static_cast<quint8>(std::max(cut.space, g.metrics.bearingX + g.metrics.width));
  StrikeFace face{strike::buildFace(strike.glyphs, cut), {}};
  for (const strike::Glyph& g : strike.glyphs) face.characters.push_back(g.character);
  return face;
}

}  // namespace plat::qt
