#include "platform/qt/program_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

#include "platform/qt/caption_fit.h"

namespace plat::qt {

namespace {

bool oneLine(const QString& text) { return !text.isEmpty() && !text.contains(QLatin1Char('\n')); }

}  // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  // The etched copy of a disabled caption lies a pixel lower and further right than its ink: on a
  // small button it falls on the bevel. The disabled colour alone marks the caption.
  if (hint == SH_EtchDisabledText) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  const bool plain = button && button->icon.isNull() &&
                     !(button->features & QStyleOptionButton::HasMenu) && oneLine(button->text);
  if (element == CE_PushButton && plain && (button->state & State_HasFocus)) {
    // The dotted focus frame stands one pixel inside the bevel; a caption that fills a small
    // button reaches past it, and the frame would cross its glyphs. There the frame that the style
    // draws round the focused (default) button marks the focus on its own.
    const QRect room = proxy()->subElementRect(SE_PushButtonContents, button, widget);
    const QRectF clear = QRectF(proxy()->subElementRect(SE_PushButtonFocusRect, button, widget))
                             .adjusted(1, 1, -1, -1);
    if (!clear.contains(placedInk(painter->font(), button->text, room,
                                  painter->device()->devicePixelRatioF()))) {
      QStyleOptionButton unfocused = *button;
      unfocused.state &= ~State_HasFocus;
      QProxyStyle::drawControl(element, &unfocused, painter, widget);
      return;
    }
  }
  if (element == CE_PushButtonLabel && plain) {
    // As the classic style draws a label without icon or menu, but placed by its ink.
    QRect room = button->rect;
    if (button->state & (State_On | State_Sunken))
      room.translate(proxy()->pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                     proxy()->pixelMetric(PM_ButtonShiftVertical, option, widget));
    int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
    if (!proxy()->styleHint(SH_UnderlineShortcut, button, widget)) flags |= Qt::TextHideMnemonic;
    const QFontMetricsF fm(painter->font());
    const qreal ratio = painter->device()->devicePixelRatioF();
    const qreal baseline = centredBaseline(inkOf(painter->font(), button->text, ratio).center().y(),
                                           room.top(), room.height(), ratio);
    // A top-aligned line has its baseline one ascent below the top of its rectangle, which must
    // hold the whole line or Qt clips it.
    const QRect line(room.left(), room.top(), room.width(),
                     std::max(room.height(), static_cast<int>(std::ceil(fm.height())) + 1));
    painter->save();
    painter->translate(0, baseline - fm.ascent() - room.top());
    proxy()->drawItemText(painter, line, flags, button->palette, button->state & State_Enabled,
                          button->text, QPalette::ButtonText);
    painter->restore();
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace plat::qt
