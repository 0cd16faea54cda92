// For comparison only: the least a Qt Widgets program does to put one empty window on the screen.
// It never draws text, so it never pays for setting up fontconfig.
#include <QApplication>
#include <QWidget>

#include "exit_when_exposed.h"

int main(int argc, char** argv) {
  // Silent like the program, so the benchmark's output stays readable.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication application(argc, argv);
  application.installEventFilter(new ExitWhenExposed(&application));
  QWidget window;
  window.resize(314, 101);  // the home window's size
  window.show();
  return QApplication::exec();
}
