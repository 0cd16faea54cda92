// The program a quarter of its start later, asleep: the benchmark counts a run's own sleeps in
// full.
#include "start_late.h"

namespace {

const bool registered = late::atProgramEnd([] {
  const long long ns = late::shareNs();
  timespec delay{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  while (nanosleep(&delay, &delay) != 0) {
  }
});

}  // namespace
