// Start-up budget: the program, from launch until its home window is on the screen, against a
// minimal Qt Widgets program showing one empty window, in the same run. Wall time is fork to exit,
// peak memory the resident maximum.
//
// The machine is shared, so a run's time swings with whatever else it is doing. The two programs
// therefore run in pairs, back to back, and each pair gives one ratio and one memory difference:
// a slow patch of the machine slows both halves of a pair alike. The pairs alternate which
// program goes first, so that neither always inherits the other's leftovers (a warm cache, a
// frequency step), and both run with the same environment, CPU set and scheduling. The first
// pairs warm the disk cache and the dynamic loader's files and are not counted. The verdict is
// the median of the pairs' ratios and differences.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kWarmUpPairs = 3;
constexpr int kPairs = 81;
constexpr double kTimeBudget = 1.3;     // times the minimal program's
constexpr double kMemoryBudgetMiB = 5;  // above the minimal program's

struct Run {
  double ms;
  double mib;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The value below which a quarter (q = 0.25) or three quarters (0.75) of the samples lie.
double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

std::optional<Run> runOnce(const char* path) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return std::nullopt;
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
    return std::nullopt;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (WIFSIGNALED(status))
      std::fprintf(stderr, "%s: killed by signal %d (%s)\n", path, WTERMSIG(status),
                   strsignal(WTERMSIG(status)));
    else
      std::fprintf(stderr, "%s: exit status %d\n", path, WEXITSTATUS(status));
    return std::nullopt;
  }
  return Run{ms, static_cast<double>(usage.ru_maxrss) / 1024.0};  // ru_maxrss is in KiB
}

// One run of each, in the order given; nothing when either fails.
std::optional<std::pair<Run, Run>> runPair(const char* program, const char* minimal,
                                           bool programFirst) {
  std::optional<Run> p, m;
  if (programFirst) {
    if (!(p = runOnce(program)) || !(m = runOnce(minimal))) return std::nullopt;
  } else {
    if (!(m = runOnce(minimal)) || !(p = runOnce(program))) return std::nullopt;
  }
  return std::pair{*p, *m};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM MINIMAL\n", argv[0]);
    return 2;
  }
  for (int i = 0; i < kWarmUpPairs; ++i)
    if (!runPair(argv[1], argv[2], i % 2 == 0)) return 1;

  std::vector<double> programMs, minimalMs, programMiB, minimalMiB, ratios, extraMiB;
  for (int i = 0; i < kPairs; ++i) {
    const auto pair = runPair(argv[1], argv[2], i % 2 == 0);
    if (!pair) return 1;
    const auto& [p, m] = *pair;
    programMs.push_back(p.ms);
    minimalMs.push_back(m.ms);
    programMiB.push_back(p.mib);
    minimalMiB.push_back(m.mib);
    ratios.push_back(p.ms / m.ms);
    extraMiB.push_back(p.mib - m.mib);
  }

  const double ratio = median(ratios), extra = median(extraMiB);
  std::printf(
      "start to home window: program %.1f ms, minimal %.1f ms, x%.2f (pairs' middle half "
      "x%.2f to x%.2f; budget x%.2f)\n",
      median(programMs), median(minimalMs), ratio, quantile(ratios, 0.25), quantile(ratios, 0.75),
      kTimeBudget);
  std::printf("peak memory: program %.1f MiB, minimal %.1f MiB, %+.1f MiB (budget +%.0f MiB)\n",
              median(programMiB), median(minimalMiB), extra, kMemoryBudgetMiB);
  const bool ok = ratio <= kTimeBudget && extra <= kMemoryBudgetMiB;
  if (!ok) std::printf("over budget\n");
  return ok ? 0 : 1;
}
