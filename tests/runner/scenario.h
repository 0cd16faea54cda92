#pragma once
// Runs scenario scripts headless against the platform layer.
#include <ostream>
#include <string>
#include <string_view>

namespace scenario {

// A text as a script writes it: in double quotes, with \" for a quote and \\ for a backslash.
inline std::string quotedText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Runs one file; prints "PASS file" or "FAIL file:line: ..." and returns whether it passed. A
// path that is not a readable regular file, or a file without a single command, prints
// "FAIL file: why" and fails.
bool runFile(const std::string& path, std::ostream& out);

}  // namespace scenario
