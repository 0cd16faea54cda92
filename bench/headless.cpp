// Headless budgets: the first "重新開始" (creating every window) under 1 ms, and one level-up
// through the platform layer under 10 microseconds. Medians of repeated runs (the first restart of
// a process: the median over fresh processes).
//
// Two options make cases it must fail, to show that it can: --late-restart makes every timed
// restart a whole budget longer, --late-level-up N every timed level-up in window N.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "app/forms.h"
#include "growth/rows/rows.h"
#include "median.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kRestartBudgetUs = 1000;
constexpr double kLevelUpBudgetUs = 10;

// Busy rather than asleep, so that it lasts no less than asked and hardly more, loaded or not.
void busyFor(double us) {
  if (us <= 0) return;
  const auto end = Clock::now() + std::chrono::duration<double, std::micro>(us);
  while (Clock::now() < end) {
  }
}

const char* overBudget(bool ok) { return ok ? "" : ", over budget"; }

template <class F>
double microseconds(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// The first restart of a process also builds the window tables, once per process: measured in
// fresh child processes, one restart each, so that a single slow moment does not decide. Nothing
// when a process could not be made or did not report.
std::optional<double> coldRestartMedian(int processes, double lateUs) {
  std::vector<double> cold;
  for (int i = 0; i < processes; ++i) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      auto program = app::newProgram();
      program->start();
      const double us = microseconds([&] {
        program->click(58, "Command1");
        busyFor(lateUs);
      });
      const bool sent = write(fds[1], &us, sizeof us) == static_cast<ssize_t>(sizeof us);
      _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    double us = 0;
    const bool read = pid > 0 && ::read(fds[0], &us, sizeof us) == static_cast<ssize_t>(sizeof us);
    close(fds[0]);
    int status = 0;
    const bool exited =
        pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!read || !exited) return std::nullopt;
    cold.push_back(us);
  }
  return median(cold);
}

}  // namespace

// Exit status: 0 within budget, 1 over budget, 2 on a wrong command line or a failed measure.
int main(int argc, char** argv) {
  double lateRestartUs = 0;
  int lateWindow = 0;
  if (argc == 2 && std::strcmp(argv[1], "--late-restart") == 0) {
    lateRestartUs = kRestartBudgetUs;
  } else if (argc == 3 && std::strcmp(argv[1], "--late-level-up") == 0) {
    lateWindow = std::atoi(argv[2]);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--late-restart | --late-level-up WINDOW]\n", argv[0]);
    return 2;
  }

  const std::optional<double> cold = coldRestartMedian(21, lateRestartUs);
  if (!cold) {
    std::fprintf(stderr, "a fresh process did not report its first restart\n");
    return 2;
  }
  const double coldUs = *cold;
  std::vector<double> restart;
  for (int i = 0; i < 201; ++i) {
    auto program = app::newProgram();
    program->start();
    restart.push_back(microseconds([&] {
      program->click(58, "Command1");
      busyFor(lateRestartUs);
    }));
  }
  const double restartUs = median(restart);
  const bool restartOk = restartUs < kRestartBudgetUs && coldUs < kRestartBudgetUs;
  std::printf("first restart: %.1f us, in a fresh process %.1f us (budget %.0f us%s)\n", restartUs,
              coldUs, kRestartBudgetUs, overBudget(restartOk));

  // One level-up with every list on "Random", the panel shown each time, in every growth window
  // of the program; the slowest window counts.
  auto program = app::newProgram();
  plat::Program& p = *program;
  p.start();
  p.click(58, "Command1");
  p.click(1, "Command9");
  double levelUpUs = 0;
  int slowest = 0;
  for (const growth::GrowthRow* row : growth::allRows()) {
    p.show(row->window);
    const double lateUs = row->window == lateWindow ? kLevelUpBudgetUs : 0;
    std::vector<double> levelUp;
    for (int i = 0; i < 2001; ++i) {
      p.form(3).setText("Label16", "1");
      p.activate(row->window);
      levelUp.push_back(microseconds([&] {
        p.click(row->window, "Command1");
        busyFor(lateUs);
      }));
    }
    p.hide(row->window);
    if (median(levelUp) > levelUpUs) {
      levelUpUs = median(levelUp);
      slowest = row->window;
    }
  }
  const bool levelUpOk = levelUpUs < kLevelUpBudgetUs;
  std::printf("level-up: %.2f us, the slowest of %zu growth windows, Form%d (budget %.0f us%s)\n",
              levelUpUs, growth::allRows().size(), slowest, kLevelUpBudgetUs,
              overBudget(levelUpOk));
  return restartOk && levelUpOk ? 0 : 1;
}
