#pragma once
// The look of every control: Qt's classic style, with captions placed by their ink (where the
// ink lies, and what fits, is caption_fit.h's).
#include <QProxyStyle>

namespace plat::qt {

// The classic look with its button captions placed by their ink. The font's line is much taller
// than its Han and Latin glyphs (a 12 px line is 17 px tall, its ideographs 12), so a line centred
// in a small button leaves the glyphs low, on the lower bevel. A one-line caption is centred by
// its ink in the room that the style leaves inside the bevel, on whole device pixels; nothing is
// drawn across it (no etched copy of a disabled caption, no focus frame where it would cross).
class ProgramStyle final : public QProxyStyle {
 public:
  ProgramStyle();

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

}  // namespace plat::qt
