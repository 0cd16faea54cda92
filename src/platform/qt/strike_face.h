#pragma once
// A bitmap strike of an installed face, cut down to a few characters and rebuilt in memory as a
// bitmap-only TrueType face, which Qt draws like any other. Only what the cut needs is read from
// the font file: the faces' names, the character map, the strike's index and the glyphs' bitmaps,
// some 150 KB of a 17 MB collection. Nothing of it is mapped into memory and left there.
#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/qt/face_pixels.h"

namespace plat::qt {

// What to cut of which strike; its line and space are those of the face it stands in for
// (face_pixels.h).
struct StrikeCut {
  QString path;                      // the font file: one face or a collection
  QString family;                    // the face within it, by its family name
  int ppem = 0;                      // the strike's size, in pixels per em
  std::vector<char32_t> characters;  // what to keep of it, where the strike has a bitmap
  QString name;                      // the new face's family name
  int ascent = 0;                    // the new face's line, in whole pixels above the baseline
  int descent = 0;                   // and below it
  int space = 0;                     // the space's advance in pixels, where not the strike's
};

struct StrikeFace {
  QByteArray data;                   // the face, as a font file holds it
  std::vector<char32_t> characters;  // the characters it has, in order
};

// The new face; none (no data, no characters) where the file is missing or unreadable, holds no
// face of that family or no one-bit strike of that size, or has a bitmap for none of the
// characters.
StrikeFace cutStrike(const StrikeCut& cut);

}  // namespace plat::qt
