#pragma once
#include <optional>

#include "platform/qt/font_file.h"

namespace plat::qt::font_file {

// The glyphs of the Unicode character map of a 'cmap' table: format 4 (the basic plane) or 12
// (every plane). A map whose count of segments or groups runs past its table gives no glyph.
class CharacterMap {
 public:
  explicit CharacterMap(Fields cmap);

  // The glyph of `c`, or 0 where the face has none.
  quint16 glyph(char32_t c);

 private:
  struct Subtable {
    quint64 at = 0;     // from the start of the table
    quint64 count = 0;  // its segments or groups
  };
  quint16 fromSegments(const Subtable& segments, quint16 c);
  quint16 fromGroups(const Subtable& groups, char32_t c);
  void damaged();

  Fields cmap_;
  std::optional<Subtable> basic_, full_;
};

}  // namespace plat::qt::font_file
