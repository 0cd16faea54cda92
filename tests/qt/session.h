#pragma once
// What the Qt tests share: one run of the program with its Qt host, offscreen, whose message
// boxes are collected instead of shown; the layouts' twips as the widgets' pixels; and where two
// pictures differ.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/forms.h"
#include "app/start_window.h"
#include "platform/qt/qt_host.h"

inline QRect pixels(const plat::Rect& r) {
  constexpr int k = plat::kTwipsPerPixel;
  return {r.left / k, r.top / k, r.width / k, r.height / k};
}

// The rectangle of the device pixels where two pictures of the same size differ.
inline std::optional<QRect> difference(const QImage& a, const QImage& b) {
  int left = a.width(), right = -1, top = a.height(), bottom = -1;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (pa[x] == pb[x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

struct Session {
  enum class Start { Now, Later };
  // Later: the test starts the program itself (program->start()).
  explicit Session(std::unique_ptr<plat::Program> p = app::newProgram(), Start when = Start::Now)
      : program(std::move(p)), host(*program, app::kProgramTitle) {
    host.setMessageBoxHook([this](std::string_view text) { messages.emplace_back(text); });
    if (when == Start::Later) return;
    program->start();
    QApplication::processEvents();
  }
  template <class W>
  W* get(int n, std::string_view name) {
    auto* w = qobject_cast<W*>(host.control(n, name));
    EXPECT_NE(w, nullptr) << "Form" << n << "." << name;
    return w;
  }
  void click(int n, std::string_view name) {
    if (auto* b = get<QPushButton>(n, name)) QTest::mouseClick(b, Qt::LeftButton);
  }
  // Shows every window of the catalogue in turn and, once Qt has shown it, calls
  // f(number, layout, widget) under a trace that names the window. A window that got no widget
  // fails the test and is passed over.
  template <class F>
  void eachWindow(F f) {
    for (int n = 1; n < plat::Program::kMaxWindows; ++n) {
      const plat::WindowLayout* layout = app::formLayout(n);
      if (!layout) continue;
      SCOPED_TRACE("Form" + std::to_string(n));
      program->show(n);
      QApplication::processEvents();
      QWidget* win = host.widget(n);
      EXPECT_NE(win, nullptr) << "no widget";
      if (win) f(n, *layout, *win);
    }
  }

  std::unique_ptr<plat::Program> program;
  plat::qt::QtHost host;
  std::vector<std::string> messages;
};

// A window's widget and a control's: one that is missing fails the test where it is asked for
// (Google Test reports the exception), where a null widget would crash the whole test binary and
// hide every later result.
inline QWidget& windowOf(Session& run, int n) {
  if (QWidget* w = run.host.widget(n)) return *w;
  throw std::runtime_error("Form" + std::to_string(n) + " has no widget");
}

template <class W>
W& controlOf(Session& run, int n, std::string_view name) {
  if (auto* w = qobject_cast<W*>(run.host.control(n, name))) return *w;
  throw std::runtime_error("Form" + std::to_string(n) + " has no " + std::string(name));
}
