// Linked into the program to make a case the start-up benchmark must fail: the program starts
// 4 ms later. It sleeps rather than works, so the benchmark cannot leave the delay out as time
// spent waiting for a processor.
#include <time.h>

namespace {

const bool late = [] {
  timespec delay{0, 4'000'000};
  while (nanosleep(&delay, &delay) != 0) {
  }
  return true;
}();

}  // namespace
