// Start-up budget: the program, from launch until its home window is on the screen, against a
// minimal Qt Widgets program showing one empty window. Both run alternately in the same run;
// medians of wall time (fork to exit) and of peak resident memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRuns = 21;
constexpr double kTimeBudget = 1.3;     // times the minimal program's
constexpr double kMemoryBudgetMiB = 5;  // above the minimal program's

struct Samples {
  std::vector<double> ms;
  std::vector<double> mib;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool runOnce(const char* path, Samples* into) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return false;
  }
  if (pid == 0) {
    alarm(30);  // survives exec: a program that never shows its window is killed, not waited for
    execl(path, path, static_cast<char*>(nullptr));
    std::perror(path);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::perror("wait4");
    return false;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (WIFSIGNALED(status))
      std::fprintf(stderr, "%s: killed by signal %d (%s)\n", path, WTERMSIG(status),
                   strsignal(WTERMSIG(status)));
    else
      std::fprintf(stderr, "%s: exit status %d\n", path, WEXITSTATUS(status));
    return false;
  }
  if (into) {
    into->ms.push_back(ms);
    into->mib.push_back(usage.ru_maxrss / 1024.0);  // ru_maxrss is in KiB
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM MINIMAL\n", argv[0]);
    return 2;
  }
  // One run each first, so that neither pays alone for a cold disk cache.
  if (!runOnce(argv[1], nullptr) || !runOnce(argv[2], nullptr)) return 1;
  Samples program, minimal;
  for (int i = 0; i < kRuns; ++i)
    if (!runOnce(argv[1], &program) || !runOnce(argv[2], &minimal)) return 1;

  const double pMs = median(program.ms), mMs = median(minimal.ms);
  const double pMiB = median(program.mib), mMiB = median(minimal.mib);
  std::printf("start to home window: program %.1f ms, minimal %.1f ms, x%.2f (budget x%.2f)\n", pMs,
              mMs, pMs / mMs, kTimeBudget);
  std::printf("peak memory: program %.1f MiB, minimal %.1f MiB, %+.1f MiB (budget +%.0f MiB)\n",
              pMiB, mMiB, pMiB - mMiB, kMemoryBudgetMiB);
  const bool ok = pMs <= kTimeBudget * mMs && pMiB - mMiB <= kMemoryBudgetMiB;
  if (!ok) std::printf("over budget\n");
  return ok ? 0 : 1;
}
