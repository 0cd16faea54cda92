#pragma once
// Runs scenario scripts headless against the platform layer.
#include <ostream>
#include <string>

namespace scenario {

// Runs one file; prints "PASS file" or "FAIL file:line: ..." and returns whether it passed. A
// path that is not a readable regular file, or a file without a single command, prints
// "FAIL file: why" and fails.
bool runFile(const std::string& path, std::ostream& out);

}  // namespace scenario
