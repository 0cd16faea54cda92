#pragma once
// Both start-up programs stop the same way: as soon as their first window is on the screen.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

class ExitWhenExposed final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* target, QEvent* e) override {
    // The loop still delivers this event, which paints the window, and stops right after.
    if (e->type() == QEvent::Expose && target->isWindowType() &&
        static_cast<QWindow*>(target)->isExposed())
      QCoreApplication::exit(0);
    return false;
  }
};
