#pragma once
// Where a window stands on the screen: kept on the screen's available area, and back from where
// the user minimised it.
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace plat::qt {

// Where a window's client area `client` goes so that its frame (`frame` around the client) lies
// on `area`: where it is when it does, else moved just enough, its size kept. A window larger than
// the area keeps its frame's top left edge on the area, so the title bar stays in reach.
//
// On a screen of `ratio` device pixels to the logical one, whose logical and device pixels meet at
// `origin` (its top left), the frame is where the window system draws it, in device pixels: each
// logical width rounds (the client's place and size, and the frame that Qt reports rounded from
// the window system's), so the frame is taken as wide as it can be and the client is placed where
// its device pixels keep it all on the area's device pixels.
QRect keptOnScreen(const QRect& client, const QMargins& frame, const QRect& area, qreal ratio = 1,
                   QPoint origin = {});

// The room a window's frame takes around its client area, once the window system has framed it
// (none until then).
QMargins frameOf(const QWidget& win);

// Moves `win` on to the available area of the screen it is on (keptOnScreen). `frame`: its
// frame, or where it has none yet, the frame of a window already framed.
void keepOnScreen(QWidget& win, const QMargins& frame);

// A window that the user minimised comes back.
void restore(QWidget& win);

}  // namespace plat::qt
