// The desktop program exactly as it starts, ending once its home window is on the screen.
#include <QApplication>

#include "app/forms.h"
#include "app/start_window.h"
#include "exit_when_exposed.h"
#include "platform/qt/application.h"

int main(int argc, char** argv) {
  return plat::qt::runDesktop(argc, argv,
                              {app::newProgram, app::kProgramTitle, app::kProgramIcon,
                               [] { qApp->installEventFilter(new ExitWhenExposed(qApp)); }});
}
