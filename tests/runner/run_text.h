#pragma once
// The runner on a script written by a test, as the tests that feed it one read its verdict.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "scenario.h"

namespace scenario {

// Runs a path and returns what the runner printed, with the path written as FILE; the status it
// returns must agree with what it printed.
inline std::string runPath(const std::string& path) {
  std::ostringstream out;
  const bool passed = runFile(path, out);
  std::string s = out.str();
  EXPECT_EQ(passed, s.rfind("PASS ", 0) == 0) << s;
  const std::size_t at = s.find(path);
  if (at != std::string::npos) s.replace(at, path.size(), "FILE");
  return s;
}

// Runs a script's text from a file of its own: "PASS", or "FAIL:LINE: what it found".
inline std::string runText(const std::string& text) {
  char name[] = "/tmp/scenarioXXXXXX";
  const int fd = mkstemp(name);
  close(fd);
  std::ofstream(name, std::ios::binary) << text;
  std::string s = runPath(name);
  std::remove(name);
  return s.substr(0, 4) + s.substr(s.find(':') == std::string::npos ? s.size() : s.find(':'));
}

}  // namespace scenario
