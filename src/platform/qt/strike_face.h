#pragma once
// A bitmap strike of an installed face, cut down to a few characters and rebuilt in memory as a
// bitmap-only TrueType face, which Qt draws like any other. Only what the cut needs is read from
// the font file: the faces' names, the character map, the strike's index and the glyphs' bitmaps,
// some 150 KB of a 17 MB collection. Nothing of it is mapped into memory and left there.
#include <QByteArray>
#include <QString>
#include <vector>

namespace plat::qt {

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

// What a cut takes from the face that the strike stands in for, in whole pixels at `ppem` pixels
// per em (each rounded as Qt rounds a font's ascent and descent): its line and its space's
// advance. Zeros where the face (the bytes of a TrueType face) is unreadable.
struct WholePixels {
  int ascent = 0;
  int descent = 0;
  int space = 0;
};
WholePixels wholePixelsOf(const QByteArray& face, int ppem);

}  // namespace plat::qt
