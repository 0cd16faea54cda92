// The program a quarter of its start later, at work on the processor: the benchmark counts the
// time a run spends on the processor, and leaves out only the time it waits for one.
#include "start_late.h"

namespace {

const bool registered = late::atProgramEnd([] {
  const long long end = late::threadCpuNs() + late::shareNs();
  while (late::threadCpuNs() < end) {
  }
});

}  // namespace
