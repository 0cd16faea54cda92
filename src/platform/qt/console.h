#pragma once
// The console of the desktop program, beside installQuietMessages() (application.h): one line in
// the user's words when the program cannot start.

namespace plat::qt {

// From this call until displayOpened(), a fatal message means that the window system could not
// be reached: the process ends at once with status 1 and one line, under the name `program`
// (argv[0]), that says the program needs a graphical desktop.
void openingDisplay(const char* program);
void displayOpened();

}  // namespace plat::qt
