#pragma once
// The desktop program: a Qt application around one run of the headless program.
#include <QPixmap>
#include <memory>
#include <string_view>

#include "platform/program.h"

namespace plat::qt {

struct Desktop {
  std::unique_ptr<Program> (*newProgram)();
  std::string_view messageTitle;  // the title of every message box
  std::string_view icon;          // the picture every window carries
  // Runs once the application and the windows' host exist, just before the home window shows.
  void (*beforeStart)() = nullptr;
};

// What every Qt run of the program shares: the program's style, its typeface, legacy window
// titles that read right in any locale, and a run that ends only when the program ends. Call
// after the QApplication is created.
void setUpApplication();

// A picture of the program's art by name, or an empty pixmap where there is none.
QPixmap artPicture(std::string_view name);

// Runs the program until it ends; returns the process's exit status.
int runDesktop(int& argc, char** argv, const Desktop& desktop);

}  // namespace plat::qt
