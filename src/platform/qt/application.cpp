#include "platform/qt/application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <string_view>
#include <vector>

#include "platform/qt/console.h"
#include "platform/qt/legacy_titles.h"
#include "platform/qt/program_face.h"
#include "platform/qt/program_style.h"
#include "platform/qt/qt_host.h"

namespace plat::qt {

void setUpApplication() {
  // The classic look these fixed-layout windows were drawn for; its plain bevels also paint
  // without the antialiased curves that make Fusion start a pool of painting threads.
  QApplication::setStyle(new ProgramStyle);
  installProgramFace();
  keepLegacyTitlesInUtf8();
  // Windows are hidden, never closed; the run ends when the program says so.
  QApplication::setQuitOnLastWindowClosed(false);
}

QPixmap artPicture(std::string_view name) {
  if (name.empty()) return {};
  QFile file(QStringLiteral(":/art/") +
             QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // The art is XPM source: its quoted rows go straight to QImage's XPM reader, which spares
  // the start-up a search of Qt's image plugins.
  const QByteArray source = file.readAll();
  std::vector<QByteArray> rows;
  for (qsizetype open = source.indexOf('"'); open >= 0; open = source.indexOf('"', open + 1)) {
    const qsizetype close = source.indexOf('"', open + 1);
    if (close < 0) return {};
    rows.push_back(source.mid(open + 1, close - open - 1));
    open = close;
  }
  std::vector<const char*> xpm;
  for (const QByteArray& row : rows) xpm.push_back(row.constData());
  if (xpm.empty()) return {};
  return QPixmap::fromImage(QImage(xpm.data()));
}

int runDesktop(int& argc, char** argv, const Desktop& desktop) {
  installQuietMessages();
  openingDisplay(argc > 0 ? argv[0] : nullptr);
  QApplication application(argc, argv);
  displayOpened();
  setUpApplication();
  const std::unique_ptr<Program> program = desktop.newProgram();
  program->setRecordMessages(false);
  QtHost host(*program, desktop.messageTitle);
  QApplication::setWindowIcon(QIcon(artPicture(desktop.icon)));
  if (desktop.beforeStart) desktop.beforeStart();
  program->start();
  if (program->ended()) return 0;
  return QApplication::exec();
}

}  // namespace plat::qt
