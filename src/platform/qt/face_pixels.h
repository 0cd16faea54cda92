#pragma once
// What a strike's cut takes from the face that the strike stands in for.
#include <QByteArray>

namespace plat::qt {

// A face's line and its space's advance, in whole pixels at `ppem` pixels per em (each rounded as
// Qt rounds a font's ascent and descent). Zeros where the face (the bytes of a TrueType face) is
// unreadable.
struct WholePixels {
  int ascent = 0;
  int descent = 0;
  int space = 0;
};
WholePixels wholePixelsOf(const QByteArray& face, int ppem);

}  // namespace plat::qt
