// The pictures: every picture control shows its image at its designed size, and the class
// images are 50 different pictures on transparent ground.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTransform>
#include <set>
#include <string>
#include <vector>

#include "app/forms.h"
#include "app/start_window.h"
#include "classes/class_table.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_host.h"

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
  auto program = app::newProgram();
  plat::qt::QtHost host(*program, app::kProgramTitle);
  program->start();
  int pictures = 0;
  for (int n = 1; n < plat::Program::kMaxWindows; ++n) {
    const plat::WindowLayout* layout = app::formLayout(n);
    if (!layout) continue;
    program->show(n);
    for (const plat::ControlLayout& c : layout->controls) {
      if (c.kind != plat::ControlKind::Picture) continue;
      SCOPED_TRACE("Form" + std::to_string(n) + "." + std::string(c.name) + " " +
                   std::string(c.text));
      auto* label = qobject_cast<QLabel*>(host.control(n, c.name));
      EXPECT_NE(label, nullptr);
      if (label) check(c, *label);
      ++pictures;
    }
  }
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
