#include "platform/qt/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace plat::qt {

namespace {

// The frame's title bar is the user's handle: a window moved on to the area lines up with the
// area's top left edges rather than pushing its title bar off them.
int inside(int start, int length, int areaStart, int areaLength) {
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QRect keptOnScreen(const QRect& client, const QMargins& frame, const QRect& area) {
  const QRect outer = client.marginsAdded(frame);
  const QPoint moved(inside(outer.left(), outer.width(), area.left(), area.width()),
                     inside(outer.top(), outer.height(), area.top(), area.height()));
  return client.translated(moved - outer.topLeft());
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
  const QRect placed = keptOnScreen(client, frame, screen->availableGeometry());
  if (placed != client) win.setGeometry(placed);
}

void restore(QWidget& win) {
  if (win.windowState() & Qt::WindowMinimized)
    win.setWindowState(win.windowState() & ~Qt::WindowMinimized);
}

}  // namespace plat::qt
