#include "platform/qt/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace plat::qt {

namespace {

// One direction of the screen, in the device's pixels: Qt puts a logical coordinate v at device
// pixel origin + round((v - origin) * ratio), a logical length l over round(l * ratio) pixels.
struct Axis {
  qreal ratio;
  int origin;

  int at(int v) const { return origin + qRound((v - origin) * ratio); }
  int across(int length) const { return qRound(length * ratio); }
  // The most and the fewest device pixels that a logical length rounded from them can stand for.
  int most(int length) const {
    return length <= 0 ? 0 : static_cast<int>(std::ceil((length + 0.5) * ratio)) - 1;
  }
  int fewest(int length) const {
    return length <= 0 ? 0 : static_cast<int>(std::ceil((length - 0.5) * ratio));
  }
  // The last logical coordinate that starts at or before device pixel d, and the first that starts
  // at or after it.
  int lastAtOrBefore(int d) const {
    int v = origin + static_cast<int>(std::floor((d - origin) / ratio));
    while (at(v + 1) <= d) ++v;
    while (at(v) > d) --v;
    return v;
  }
  int firstAtOrAfter(int d) const {
    int v = origin + static_cast<int>(std::ceil((d - origin) / ratio));
    while (at(v - 1) >= d) --v;
    while (at(v) < d) ++v;
    return v;
  }

  // Where a client starting at `start`, `length` long, with `before` and `after` of frame around
  // it, starts on the area from `areaStart`, `areaLength` long. The frame's title bar is the user's
  // handle: a window longer than the area lines up with its start rather than pushing the title
  // bar off it.
  int inside(int start, int length, int before, int after, int areaStart, int areaLength) const {
    // The area as few device pixels as its logical edges can stand for: a frame a device pixel
    // short of the screen's edge is better than one a pixel beyond it. An area that starts at the
    // screen's own edge starts exactly there.
    const int offset = areaStart - origin;
    const int first = offset == 0 ? origin : origin + std::max(0, most(offset));
    const int end =
        (offset == 0 ? origin : origin + std::max(0, fewest(offset))) + fewest(areaLength);
    int placed = start;
    if (at(placed) + across(length) + most(after) > end)
      placed = lastAtOrBefore(end - most(after) - across(length));
    if (at(placed) - most(before) < first) placed = firstAtOrAfter(first + most(before));
    return placed;
  }
};

}  // namespace

QRect keptOnScreen(const QRect& client, const QMargins& frame, const QRect& area, qreal ratio,
                   QPoint origin) {
  const Axis across{ratio, origin.x()}, down{ratio, origin.y()};
  return {QPoint(across.inside(client.left(), client.width(), frame.left(), frame.right(),
                               area.left(), area.width()),
                 down.inside(client.top(), client.height(), frame.top(), frame.bottom(), area.top(),
                             area.height())),
          client.size()};
}

QMargins frameOf(const QWidget& win) {
  const QRect client = win.geometry(), outer = win.frameGeometry();
  return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
          outer.bottom() - client.bottom()};
}

void keepOnScreen(QWidget& win, const QMargins& frame) {
  const QRect client = win.geometry();
  QScreen* screen = QGuiApplication::screenAt(client.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect placed = keptOnScreen(client, frame, screen->availableGeometry(),
                                    screen->devicePixelRatio(), screen->geometry().topLeft());
  if (placed != client) win.setGeometry(placed);
}

void restore(QWidget& win) {
  if (win.windowState() & Qt::WindowMinimized)
    win.setWindowState(win.windowState() & ~Qt::WindowMinimized);
}

}  // namespace plat::qt
