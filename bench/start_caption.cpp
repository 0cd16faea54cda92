// The yardstick: the least a Qt Widgets program does to put one window with one caption of Latin
// text on the screen. Qt sets up fontconfig at its first text, so any program that draws text
// pays this much.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "exit_when_exposed.h"

int main(int argc, char** argv) {
  // Silent like the program, so the benchmark's output stays readable.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication application(argc, argv);
  application.installEventFilter(new ExitWhenExposed(&application));
  QWidget window;
  QLabel caption("Start", &window);
  window.resize(314, 101);  // the home window's size
  window.show();
  return QApplication::exec();
}
