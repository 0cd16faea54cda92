#pragma once
// The look of every control: Qt's classic style, with captions placed by their ink.
#include <QProxyStyle>

namespace plat::qt {

// The classic look, with one change: a one-line caption whose line is taller than its room (the
// 17-pixel buttons, whose bevels leave 13) is centred by its ink, not by its line, so that no
// glyph is clipped or drawn on the bevel.
class ProgramStyle final : public QProxyStyle {
 public:
  ProgramStyle();

  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                    bool enabled, const QString& text,
                    QPalette::ColorRole role = QPalette::NoRole) const override;
};

}  // namespace plat::qt
