// Start-up budget: the program, from launch until its home window is on the screen, against the
// least Qt Widgets program that shows one window with one caption of Latin text, in the same run;
// an empty window's start is shown beside it for comparison only. Peak memory is the resident
// maximum.
//
// The machine is shared, so a run's wall time swings with whatever else it is doing. Two things
// keep the verdict steady:
// - Each run's time is its wall time, fork to exit, less the time its main thread sat ready to run
//   but waiting for a processor (the kernel's count, read before the finished child is reaped).
//   What is left is the time the program would take on a machine that gave it a processor
//   whenever it wanted one; its own waits (a sleep, a file) still count in full.
// - The three programs run in rounds, back to back, and each round gives one ratio and one memory
//   difference: a slow patch of the machine slows a whole round alike. The rounds go through
//   every order of the three in turn, so that none always inherits another's leftovers (a warm
//   cache, a frequency step). The first rounds warm the disk cache and the dynamic loader's files
//   and are not counted. The verdict is the median of the rounds' ratios and differences.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "median.h"

namespace {

constexpr int kWarmUpRounds = 2;
constexpr int kRounds = 48;             // every order of the three programs, eight times
constexpr double kTimeBudget = 1.15;    // times the caption window's
constexpr double kMemoryBudgetMiB = 3;  // above the caption window's

struct Run {
  double wallMs;
  std::optional<double> waitedMs;  // for a processor; nothing where the system does not say
  double mib;
};

// The value below which a quarter (q = 0.25) or three quarters (0.75) of the samples lie.
double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

// How long the finished, not yet reaped child's main thread waited for a processor, in ms;
// nothing where the system does not say.
std::optional<double> waitedForProcessorMs(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/schedstat", static_cast<int>(pid));
  std::FILE* f = std::fopen(path, "r");
  if (!f) return std::nullopt;
  unsigned long long ranNs = 0, waitedNs = 0;
  const bool read = std::fscanf(f, "%llu %llu", &ranNs, &waitedNs) == 2;
  std::fclose(f);
  if (!read) return std::nullopt;
  return static_cast<double>(waitedNs) / 1e6;
}

// One run to its end; nothing when it fails.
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
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0) {
    std::perror("waitid");
    return std::nullopt;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  const std::optional<double> waited = waitedForProcessorMs(pid);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::perror("wait4");
    return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (WIFSIGNALED(status))
      std::fprintf(stderr, "%s: killed by signal %d (%s)\n", path, WTERMSIG(status),
                   strsignal(WTERMSIG(status)));
    else
      std::fprintf(stderr, "%s: exit status %d\n", path, WEXITSTATUS(status));
    return std::nullopt;
  }
  return Run{ms, waited, static_cast<double>(usage.ru_maxrss) / 1024.0};  // ru_maxrss is in KiB
}

enum Program { kProgram, kCaption, kEmpty };

// One run of each of the three, in the order given; nothing when any fails.
std::optional<std::array<Run, 3>> runRound(char** paths, const std::array<int, 3>& order) {
  std::array<Run, 3> runs{};
  for (const int k : order) {
    const std::optional<Run> run = runOnce(paths[k]);
    if (!run) return std::nullopt;
    runs[static_cast<std::size_t>(k)] = *run;
  }
  return runs;
}

}  // namespace

// Exit status: 0 within budget, 1 over budget, 2 when it could not measure.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PROGRAM CAPTION_WINDOW EMPTY_WINDOW\n", argv[0]);
    return 2;
  }
  char** const paths = argv + 1;
  std::array<int, 3> order{kProgram, kCaption, kEmpty};
  std::vector<std::array<Run, 3>> rounds;
  for (int i = 0; i < kWarmUpRounds + kRounds;
       ++i, std::next_permutation(order.begin(), order.end())) {
    const auto round = runRound(paths, order);
    if (!round) return 2;
    if (i >= kWarmUpRounds) rounds.push_back(*round);
  }

  // Where the system does not say how long a run waited, every run's wall time counts whole.
  const bool waitsKnown = std::all_of(rounds.begin(), rounds.end(), [](const auto& round) {
    return std::all_of(round.begin(), round.end(), [](const Run& r) { return r.waitedMs; });
  });
  const auto ms = [&](const Run& r) { return waitsKnown ? r.wallMs - *r.waitedMs : r.wallMs; };
  std::vector<double> programMs, captionMs, emptyMs, programMiB, captionMiB;
  std::vector<double> ratios, emptyRatios, extraMiB;
  for (const auto& round : rounds) {
    const Run &p = round[kProgram], &c = round[kCaption], &e = round[kEmpty];
    programMs.push_back(ms(p));
    captionMs.push_back(ms(c));
    emptyMs.push_back(ms(e));
    programMiB.push_back(p.mib);
    captionMiB.push_back(c.mib);
    ratios.push_back(ms(p) / ms(c));
    emptyRatios.push_back(ms(p) / ms(e));
    extraMiB.push_back(p.mib - c.mib);
  }

  const double ratio = median(ratios), extra = median(extraMiB);
  const bool timeOk = ratio <= kTimeBudget, memoryOk = extra <= kMemoryBudgetMiB;
  std::printf(
      "start to home window%s: program %.1f ms, caption window %.1f ms, x%.2f (rounds' middle "
      "half x%.2f to x%.2f; budget x%.2f%s); empty window %.1f ms, x%.2f\n",
      waitsKnown ? ", less waits for a processor" : "", median(programMs), median(captionMs), ratio,
      quantile(ratios, 0.25), quantile(ratios, 0.75), kTimeBudget, timeOk ? "" : ", over budget",
      median(emptyMs), median(emptyRatios));
  std::printf(
      "peak memory: program %.1f MiB, caption window %.1f MiB, %+.1f MiB (budget +%.0f MiB%s)\n",
      median(programMiB), median(captionMiB), extra, kMemoryBudgetMiB,
      memoryOk ? "" : ", over budget");
  return timeOk && memoryOk ? 0 : 1;
}
