// First-show budget: for every window of the catalogue, the time from the program's show to its
// widgets built and painted (offscreen), under one frame (16 ms). Each round is a fresh run of
// the program with its own widgets; medians over the rounds, per window, and the worst of them.
//
// --late-show N makes a case it must fail, to show that it can: every timed show of window N
// takes a frame longer.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/forms.h"
#include "app/start_window.h"
#include "median.h"
#include "platform/qt/application.h"
#include "platform/qt/console.h"
#include "platform/qt/qt_host.h"

namespace {

constexpr int kRounds = 9;
constexpr double kBudgetMs = 16;

// Notes the paint of a top-level widget: Qt paints its children in the same pass.
class PaintWatch final : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() == QEvent::Paint && target->isWidgetType() &&
        static_cast<QWidget*>(target)->isWindow())
      painted = true;
    return false;
  }
};

}  // namespace

// Exit status: 0 within budget, 1 over budget, 2 on a wrong command line.
int main(int argc, char** argv) {
  int lateWindow = 0;
  if (argc == 3 && std::strcmp(argv[1], "--late-show") == 0) {
    lateWindow = std::atoi(argv[2]);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--late-show WINDOW]\n", argv[0]);
    return 2;
  }
  plat::qt::installQuietMessages();
  QApplication application(argc, argv);
  plat::qt::setUpApplication();
  PaintWatch watch;
  application.installEventFilter(&watch);

  std::vector<int> windows;
  for (int n = 1; n < plat::Program::kMaxWindows; ++n)
    if (app::formLayout(n)) windows.push_back(n);
  std::vector<std::vector<double>> ms(windows.size());

  for (int round = 0; round < kRounds; ++round) {
    const auto program = app::newProgram();
    plat::qt::QtHost host(*program, app::kProgramTitle);
    host.setMessageBoxHook([](std::string_view) {});
    for (std::size_t k = 0; k < windows.size(); ++k) {
      QApplication::processEvents();
      watch.painted = false;
      const auto t0 = std::chrono::steady_clock::now();
      program->show(windows[k]);
      // A sleep lasts no less than asked.
      if (windows[k] == lateWindow)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kBudgetMs));
      while (!watch.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      ms[k].push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      program->hide(windows[k]);
    }
  }

  std::size_t worst = 0;
  std::vector<double> medians;
  for (std::size_t k = 0; k < windows.size(); ++k) {
    medians.push_back(median(ms[k]));
    if (medians[k] > medians[worst]) worst = k;
  }
  // Six windows a line, each line marked so the test command prints it.
  for (std::size_t k = 0; k < windows.size(); k += 6) {
    std::string line = "first show, ms:";
    for (std::size_t j = k; j < std::min(k + 6, windows.size()); ++j) {
      char cell[32];
      std::snprintf(cell, sizeof cell, "  Form%d %.2f", windows[j], medians[j]);
      line += cell;
    }
    std::printf("%s\n", line.c_str());
  }
  const bool ok = medians[worst] < kBudgetMs;
  std::printf("first show, worst: Form%d %.2f ms (budget %.0f ms%s)\n", windows[worst],
              medians[worst], kBudgetMs, ok ? "" : ", over budget");
  return ok ? 0 : 1;
}
