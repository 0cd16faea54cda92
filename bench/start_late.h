#pragma once
// Linked into the program to make the cases the start-up benchmark must fail: the program takes a
// quarter longer than its own start. When it ends, its home window shown, it has spent nearly all
// of its start on the processor (it hardly waits for anything else); it then stays a quarter of
// that processor time longer, asleep or at work. A share of its own start rather than a fixed
// time, so that it is over budget on a machine of any speed.
#include <time.h>

#include <cstdlib>

namespace late {

constexpr long long kShareDivisor = 4;

inline long long threadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

// The delay: a quarter of the processor time the program's main thread has taken so far.
inline long long shareNs() { return threadCpuNs() / kShareDivisor; }

// Runs `stay` as the program ends, after its main function has returned: the benchmark counts
// the run until the process exits.
inline bool atProgramEnd(void (*stay)()) { return std::atexit(stay) == 0; }

}  // namespace late
