#include "platform/qt/program_style.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleFactory>

namespace plat::qt {

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void ProgramStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                const QPalette& palette, bool enabled, const QString& text,
                                QPalette::ColorRole role) const {
  const QFontMetrics fm(painter->font());
  if (!(flags & Qt::AlignVCenter) || text.contains(QLatin1Char('\n')) ||
      fm.height() <= rect.height()) {
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    return;
  }
  const QRect ink = fm.tightBoundingRect(text);
  const int baseline = rect.top() + (rect.height() - ink.height()) / 2 - ink.top();
  const QRect line(rect.left(), baseline - fm.ascent(), rect.width(), fm.height());
  QProxyStyle::drawItemText(painter, line, (flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop,
                            palette, enabled, text, role);
}

}  // namespace plat::qt
