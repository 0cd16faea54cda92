// Draws every picture of the program's art, scaled up and named, into one PNG, so that a reader
// can judge them side by side: contact_sheet OUT.png
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "platform/qt/application.h"
#include "platform/qt/console.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  plat::qt::installQuietMessages();
  QApplication application(argc, argv);
  plat::qt::setUpApplication();

  constexpr int kScale = 4;
  constexpr int kCellWidth = 56 * kScale;   // the widest picture, and a margin
  constexpr int kCellHeight = 36 * kScale;  // the tallest picture
  constexpr int kCaption = 24;
  constexpr int kColumns = 8;
  const QStringList names = QDir(QStringLiteral(":/art")).entryList(QDir::Files, QDir::Name);
  const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
  QImage sheet(kColumns * kCellWidth, rows * (kCellHeight + kCaption), QImage::Format_RGB32);
  sheet.fill(QColor(0xd4, 0xd0, 0xc8));
  QPainter painter(&sheet);
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QPixmap picture = plat::qt::artPicture(names[i].toStdString());
    const int x = static_cast<int>(i % kColumns) * kCellWidth;
    const int y = static_cast<int>(i / kColumns) * (kCellHeight + kCaption);
    painter.drawPixmap(QRect(x + 8, y + 8, picture.width() * kScale, picture.height() * kScale),
                       picture);
    painter.drawText(
        QRect(x, y + kCellHeight, kCellWidth, kCaption), Qt::AlignCenter,
        QStringLiteral("%1 (%2x%3)").arg(names[i]).arg(picture.width()).arg(picture.height()));
  }
  painter.end();
  if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
