#pragma once
// A window's widgets: its top-level widget and the controls built from its layout table, and the
// small conversions the Qt binding shares.
#include <QLoggingCategory>
#include <QRect>
#include <QString>
#include <QWidget>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/qt/qt_host.h"
#include "platform/window_layout.h"

namespace plat::qt {

inline QRect pixels(const Rect& r) {
  return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
          r.height / kTwipsPerPixel};
}

inline QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The traffic with the window system, and the faults the binding caught (qt_host.cpp).
Q_DECLARE_LOGGING_CATEGORY(windowLog)

// Says under growth.windows what a handler threw.
void reportFault(const std::exception_ptr& fault) noexcept;

// Qt cannot carry an exception through its event loop. A handler's unforeseen fault stops that
// handler only, as an abandoned one does; the program has lowered its busy count already.
template <class F>
void shielded(F&& f) noexcept {
  try {
    f();
  } catch (...) {
    reportFault(std::current_exception());
  }
}

// A window's top-level widget: tells the host when the user activates or closes it, or moves the
// keyboard focus among its controls.
class FormWidget final : public QWidget {
 public:
  FormWidget(QtHost& host, int number) : host_(host), number_(number) {}

  bool eventFilter(QObject* control, QEvent* e) override;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QtHost& host_;
  int number_;
};

struct QtHost::Form {
  std::unique_ptr<FormWidget> window;
  std::vector<QWidget*> controls;  // by control index; owned by window
  std::vector<bool> wraps;         // labels tall enough to wrap their caption
  std::vector<QRect> rooms;        // one-line labels: the width their row leaves them
};

}  // namespace plat::qt
