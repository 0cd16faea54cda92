// The pictures: every picture control shows its image at its designed size with air round its
// ink, and the class images are 50 different pictures on transparent ground.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/forms.h"
#include "app/start_window.h"
#include "classes/class_table.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_host.h"
#include "session.h"

namespace {

bool hasTransparentPixels(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(argb.pixel(x, y)) == 0) return true;
  return false;
}

// Shows every window of a fresh run and hands each picture control's layout line and label to
// `check`; returns how many there were.
template <class Check>
int forEveryPicture(Check check) {
  Session run;
  int pictures = 0;
  run.eachWindow([&](int n, const plat::WindowLayout& layout, QWidget&) {
    for (const plat::ControlLayout& c : layout.controls) {
      if (c.kind != plat::ControlKind::Picture) continue;
      SCOPED_TRACE(std::string(c.name) + " " + std::string(c.text));
      auto* label = qobject_cast<QLabel*>(run.host.control(n, c.name));
      EXPECT_NE(label, nullptr);
      if (label) check(c, *label);
      ++pictures;
    }
  });
  return pictures;
}

TEST(Art, EveryPictureControlShowsItsImageAtItsDesignedSize) {
  const int pictures = forEveryPicture([](const plat::ControlLayout& c, QLabel& label) {
    const QPixmap shown = label.pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.deviceIndependentSize().toSize(),
              QSize(c.rect.width / plat::kTwipsPerPixel, c.rect.height / plat::kTwipsPerPixel));
  });
  EXPECT_GE(pictures, 53 + 5);  // the four menus and the figures panel at least
}

// On a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2) every picture is its art with each
// pixel doubled, as crisp as at 1x.
TEST(Art, PicturesScaleByWholePixels) {
  const qreal ratio = qApp->devicePixelRatio();
  if (ratio == 1) GTEST_SKIP() << "run with QT_SCALE_FACTOR=2";
  forEveryPicture([ratio](const plat::ControlLayout& c, QLabel& label) {
    const QImage art =
        plat::qt::artPicture(c.text).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The art scaled by nearest neighbour, on the window's ground.
    QImage want(art.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    want.fill(label.palette().color(QPalette::Window));
    {
      QPainter painter(&want);
      painter.drawImage(
          0, 0, art.transformed(QTransform::fromScale(ratio, ratio), Qt::FastTransformation));
    }
    const QImage got = label.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(got.size(), want.size());
    int wrong = 0;
    for (int y = 0; y < got.height(); ++y)
      for (int x = 0; x < got.width(); ++x)
        if (got.pixel(x, y) != want.pixel(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0) << "of " << got.width() * got.height() << " device pixels";
  });
}

// Which control inks each device pixel of a window: a control's ink is where its own grab
// differs from the window's ground.
class InkMap {
 public:
  InkMap(QWidget& window, const std::vector<QWidget*>& controls)
      : ratio_(window.devicePixelRatioF()),
        size_(window.size() * ratio_),
        owner_(static_cast<std::size_t>(size_.width() * size_.height()), nullptr) {
    const QColor ground = window.palette().color(QPalette::Window);
    for (QWidget* control : controls) {
      const QImage image = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QPoint at = control->pos() * ratio_;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (QColor(image.pixel(x, y)) != ground) mark(at + QPoint(x, y), control);
    }
  }

  // The first pixel of `control`'s ink with no air between it and the window's edge or another
  // control's ink, diagonals included; `other` is that control, or null for the edge. Air is a
  // logical pixel of ground: two device pixels at ratio 2, and at a fractional ratio the whole
  // device pixels in one (one at 1.5).
  struct Contact {
    QPoint at;
    QWidget* other;
  };
  std::optional<Contact> firstContact(QWidget* control) const {
    const int air = std::max(1, qFloor(ratio_));
    const QRect inside = QRect(QPoint(), size_).adjusted(air, air, -air, -air);
    for (const QPoint& p : inks_.at(control)) {
      if (!inside.contains(p)) return Contact{p, nullptr};
      for (int dy = -air; dy <= air; ++dy)
        for (int dx = -air; dx <= air; ++dx)
          if (QWidget* other = ownerAt(p + QPoint(dx, dy)); other && other != control)
            return Contact{p, other};
    }
    return std::nullopt;
  }

 private:
  void mark(const QPoint& p, QWidget* control) {
    inks_[control].push_back(p);
    // Ink that falls outside the window still counts against the edge, above.
    if (QRect(QPoint(), size_).contains(p))
      owner_[static_cast<std::size_t>(p.y() * size_.width() + p.x())] = control;
  }
  QWidget* ownerAt(const QPoint& p) const {
    if (!QRect(QPoint(), size_).contains(p)) return nullptr;
    return owner_[static_cast<std::size_t>(p.y() * size_.width() + p.x())];
  }

  qreal ratio_;
  QSize size_;
  std::vector<QWidget*> owner_;
  std::map<QWidget*, std::vector<QPoint>> inks_;
};

// Every window with a picture (the four class menus, the growth windows and the figures panel),
// shown in a fresh run offscreen at the screen's device pixel ratio: each picture's ink keeps a
// pixel of ground to the window's edge and to the ink of every other control shown there (texts,
// frames and the other pictures). Only the pictures are held to it.
TEST(Art, PicturesKeepAirToTheEdgeAndTheirNeighbours) {
  Session run;
  int windows = 0;
  run.eachWindow([&](int n, const plat::WindowLayout& layout, QWidget& window) {
    if (std::ranges::none_of(layout.controls, [](const plat::ControlLayout& c) {
          return c.kind == plat::ControlKind::Picture;
        }))
      return;
    ++windows;
    std::vector<QWidget*> controls;
    for (const plat::ControlLayout& c : layout.controls)
      if (QWidget* control = run.host.control(n, c.name); control && control->isVisibleTo(&window))
        controls.push_back(control);
    const InkMap ink(window, controls);
    for (const plat::ControlLayout& c : layout.controls) {
      if (c.kind != plat::ControlKind::Picture) continue;
      const auto contact = ink.firstContact(run.host.control(n, c.name));
      if (!contact) continue;
      ADD_FAILURE() << c.name << " (" << c.text << ") touches "
                    << (contact->other ? contact->other->objectName().toStdString()
                                       : std::string("the window's edge"))
                    << " at device pixel " << contact->at.x() << "," << contact->at.y();
    }
  });
  EXPECT_EQ(windows, 4 + 47 + 1);
}

TEST(Art, FiftyDifferentClassImagesOnTransparentGround) {
  std::set<std::string> names;
  for (const classes::ClassButton& c : classes::kClassButtons)
    for (const classes::Picture& p : c.pictures)
      if (!p.image.empty()) names.emplace(p.image);
  EXPECT_EQ(names.size(), 50u);
  std::vector<std::pair<std::string, QImage>> images;
  for (const std::string& name : names) {
    const QImage image = plat::qt::artPicture(name).toImage();
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_TRUE(hasTransparentPixels(image)) << name;
    for (const auto& [other, seen] : images)
      EXPECT_NE(image.convertToFormat(QImage::Format_ARGB32), seen) << name << " is " << other;
    images.emplace_back(name, image.convertToFormat(QImage::Format_ARGB32));
  }
}

TEST(Art, TheProgramIconIsASquareOf32) {
  const QPixmap icon = plat::qt::artPicture(app::kProgramIcon);
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_TRUE(hasTransparentPixels(icon.toImage()));
}

}  // namespace
