// The seeded headless monkey. Usage: monkey [ACTIONS [SEED]]; MONKEY_ACTIONS and MONKEY_SEED do
// the same from the environment. ACTIONS is a whole count from 1 and SEED a whole number from 0;
// anything else prints the usage and ends with status 2. Without a seed it takes a new one each
// run and prints it; a failure prints the seed and writes a scenario file that replays it (in
// MONKEY_REPLAY_DIR, or the current directory). MONKEY_PLANT names a fault to write into the
// program on purpose (plant.h), for a test that the monkey says no: that run must fail.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "arguments.h"
#include "monkey.h"
#include "plant.h"

namespace {

constexpr long kDefaultActions = 100000;

}  // namespace

int main(int argc, char** argv) {
  const std::optional<monkey::Arguments> arguments =
      monkey::readArguments(argc, argv, kDefaultActions);
  const char* plantName = std::getenv("MONKEY_PLANT");
  const std::optional<monkey::Plant> plant =
      plantName ? monkey::plantNamed(plantName) : std::optional<monkey::Plant>(monkey::Plant());
  if (!arguments || !plant) {
    std::fprintf(stderr,
                 "usage: monkey [ACTIONS [SEED]]\n"
                 "MONKEY_PLANT, where set: \"level cap\" or \"WT\"\n");
    return 2;
  }
  const long actions = arguments->actions;
  const std::uint64_t seed = arguments->seed ? *arguments->seed : std::random_device{}();

  const auto t0 = std::chrono::steady_clock::now();
  const monkey::Report r = monkey::run(seed, actions, *plant);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf(
      "monkey: seed %llu, %ld actions (%ld went through, %ld level-ups, %ld launches, %d windows "
      "shown) in %.2f s\n",
      static_cast<unsigned long long>(seed), r.actions, r.accepted, r.levelUps, r.launches,
      r.windowsShown, seconds);
  if (plantName) std::printf("monkey: with a fault planted on purpose: %s\n", plantName);
  if (!r.broken) return 0;

  const char* dir = std::getenv("MONKEY_REPLAY_DIR");
  const std::string path =
      std::string(dir ? dir : ".") + "/monkey-" + std::to_string(seed) + ".scenario";
  // A planted fault is not the program's: its replay passes in the runner.
  const std::string text =
      (plantName ? std::string("# Planted on purpose (MONKEY_PLANT): the program itself holds "
                               "here, and the runner passes this replay.\n")
                 : std::string()) +
      monkey::scenarioText(seed, r);
  std::ofstream file(path);
  file << text;
  file.close();
  std::printf("monkey: FAIL with seed %llu: %s: %s\nmonkey: replay (%zu actions) %s %s:\n%s",
              static_cast<unsigned long long>(seed), r.broken->invariant.c_str(),
              r.broken->what.c_str(), r.replay.size(), file ? "in" : "NOT WRITTEN to", path.c_str(),
              text.c_str());
  return 1;
}
