// Every caption and text shows whole: each window is rendered (offscreen, at the screen's device
// pixel ratio) and the ink of each control's text is compared with the control's rectangle: none
// of it cut off, none of it on a button's bevel or a text box's frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <string>

#include "app/forms.h"
#include "app/start_window.h"
#include "platform/qt/qt_host.h"

namespace {

using plat::ControlKind;

// The rectangle of the device pixels where two pictures of the same size differ.
std::optional<QRect> difference(const QImage& a, const QImage& b) {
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

QImage render(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// The size of the text's ink when nothing clips it, laid out in `width` (wrapped or not).
QSize freeInk(const QFont& font, const QString& text, int width, bool wrap, qreal ratio) {
  QImage blank(QSize(width + 400, 600) * ratio, QImage::Format_ARGB32);
  blank.setDevicePixelRatio(ratio);
  blank.fill(Qt::white);
  QImage inked = blank;
  {
    QPainter p(&inked);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(200, 200, wrap ? width : width + 200, 400),
               Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0), text);
  }
  const auto box = difference(blank, inked);
  return box ? box->size() : QSize();
}

struct Ink {
  QRect box;      // device pixels, in the control
  QSize free;     // the same text's ink with nothing clipping it
  QRect allowed;  // where the ink may lie, device pixels
};

// Renders the control with its text and without; the difference is the text's ink.
std::optional<Ink> inkOf(QWidget* w) {
  const qreal ratio = w->devicePixelRatioF();
  // A text cursor is no ink of the text.
  const bool focused = w->hasFocus();
  if (focused) w->clearFocus();
  struct Refocus {
    QWidget* w;
    bool on;
    ~Refocus() {
      if (on) w->setFocus();
    }
  } refocus{w, focused};
  const QImage with = render(w);
  QString text;
  QRect room = w->rect();  // logical
  bool wrap = false;
  QImage without;
  if (auto* label = qobject_cast<QLabel*>(w)) {
    text = label->text();
    wrap = label->wordWrap();
    label->setText(QString());
    without = render(w);
    label->setText(text);
  } else if (auto* button = qobject_cast<QPushButton*>(w)) {
    text = button->text();
    button->setText(QString());
    without = render(w);
    button->setText(text);
    room = w->rect().adjusted(2, 2, -2, -2);  // the bevel
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    text = edit->text();
    edit->setText(QString());
    without = render(w);
    edit->setText(text);
    edit->setCursorPosition(0);
    room = w->rect().adjusted(2, 2, -2, -2);  // the frame
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    text = combo->currentText();
    combo->lineEdit()->setText(QString());
    without = render(w);
    combo->lineEdit()->setText(text);
    combo->lineEdit()->setCursorPosition(0);
    room = combo->lineEdit()->geometry();
  } else {
    return std::nullopt;
  }
  if (text.isEmpty()) return std::nullopt;
  const auto box = difference(with, without);
  if (!box) return Ink{{}, freeInk(w->font(), text, room.width(), wrap, ratio), {}};
  const QRect allowed(QPoint(qRound(room.left() * ratio), qRound(room.top() * ratio)),
                      QSize(qRound(room.width() * ratio), qRound(room.height() * ratio)));
  return Ink{*box, freeInk(w->font(), text, room.width(), wrap, ratio), allowed};
}

TEST(Captions, EveryTextShowsWholeInItsControl) {
  auto program = app::newProgram();
  plat::qt::QtHost host(*program, app::kProgramTitle);
  host.setMessageBoxHook([](std::string_view) {});
  program->start();
  // The texts a road gives: the entry window's values, the sheet filled, a class chosen.
  program->click(58, "Command1");
  program->click(1, "Command9");
  int checked = 0;
  for (int n = 1; n < plat::Program::kMaxWindows; ++n) {
    const plat::WindowLayout* layout = app::formLayout(n);
    if (!layout) continue;
    program->show(n);
    QApplication::processEvents();
    for (const plat::ControlLayout& c : layout->controls) {
      if (c.behind || c.kind == ControlKind::Picture) continue;
      const std::string where = "Form" + std::to_string(n) + "." + std::string(c.name);
      SCOPED_TRACE(where);
      const auto ink = inkOf(host.control(n, c.name));
      if (!ink) continue;
      ++checked;
      ASSERT_FALSE(ink->box.isNull()) << "the text shows no ink at all";
      EXPECT_TRUE(ink->allowed.contains(ink->box))
          << "ink " << ink->box.x() << "," << ink->box.y() << " " << ink->box.width() << "x"
          << ink->box.height() << " outside " << ink->allowed.x() << "," << ink->allowed.y() << " "
          << ink->allowed.width() << "x" << ink->allowed.height();
      // Cut off: less ink than the text has. Sideways a glyph may land a fraction apart.
      EXPECT_EQ(ink->box.height(), ink->free.height());
      EXPECT_NEAR(ink->box.width(), ink->free.width(), 1);
    }
  }
  EXPECT_GT(checked, 150);
}

}  // namespace
