#pragma once
// The console of the desktop program: quiet while the program runs, and one line in the user's
// words when the window system cannot be reached or goes away.

namespace plat::qt {

// Keeps the console quiet: the program's own logging categories print when a rule turns them
// on; Qt's messages are dropped unless the category growth.qt is turned on, and a fatal one is
// printed as it is. A display that goes away under the running program ends the process with
// status 1 and one line saying so. Call before the QApplication is created.
void installQuietMessages();

// From this call until displayOpened(), a fatal message means that the window system could not
// be reached: the process ends at once with status 1 and one line, under the name `program`
// (argv[0]), that says the program needs a graphical desktop. The same name heads the line of a
// display lost later.
void openingDisplay(const char* program);
void displayOpened();

}  // namespace plat::qt
