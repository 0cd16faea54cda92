// The desktop program. It takes no command line and reads or writes no files.
#include "app/forms.h"
#include "app/start_window.h"
#include "platform/qt/application.h"

int main(int argc, char** argv) {
  return plat::qt::runDesktop(argc, argv, {app::newProgram, app::kProgramTitle, app::kProgramIcon});
}
