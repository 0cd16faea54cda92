// Runs the scenario files named on the command line.
#include <iostream>

#include "scenario.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: scenario_runner FILE...\n";
    return 2;
  }
  bool ok = true;
  for (int i = 1; i < argc; ++i) ok = scenario::runFile(argv[i], std::cout) && ok;
  return ok ? 0 : 1;
}
