#pragma once
// A seeded monkey: random user actions over whatever windows the program's catalogue holds, with
// the program's invariants checked after every step, and a failure written back as a short
// scenario file that replays it.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/observer.h"
#include "platform/program.h"

namespace monkey {

enum class Kind { Click, Type, Pick, Activate, Close };

// One thing a user does, addressed as the scenario scripts address it.
struct Action {
  Kind kind = Kind::Click;
  int form = 0;
  std::string control;  // click, type, pick
  std::string text;     // type, pick
};

// Whether a message box's text is one of the program's own; anything else is a fault.
bool programMessage(std::string_view text);

// The scenario command that does the same.
std::string scenarioLine(const Action& a);
// A control as a scenario names it: FormN.Control.
std::string target(int form, std::string_view control);

// Random actions for the program as it stands: mostly on the window in front and on enabled
// buttons, so that runs go deep, but also on hidden windows, disabled and covered controls and
// controls that do not exist.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {}
  // The next action; now and then a storm begins, hundreds of clicks on a window's buttons (a
  // keypad of hundreds of digits, a run of level-ups).
  void next(const plat::Program& p, std::vector<Action>& out);
  // What an action did: the windows it showed, and whether it ended the program. Buttons that
  // open windows seldom seen are favoured, actions that ended a run are seldom chosen again: so
  // runs go deep.
  void learn(const Action& a, const std::bitset<plat::Program::kMaxWindows>& shown, bool ended);

 private:
  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  bool percent(int n) { return below(100) < n; }
  int chooseWindow(const plat::Program& p);
  std::string typedText(const plat::Window* w, int control);

  void generate(const plat::Program& p, std::vector<Action>& out);
  bool ends(const Action& a) const;
  bool storming(const plat::Program& p, std::vector<Action>& out);

  std::mt19937_64 rng_;
  std::vector<Action> enders_;
  struct Button {
    long clicks = 0;
    std::bitset<plat::Program::kMaxWindows> opens;
  };
  Button& button(int window, int control);
  long promise(int window, int control);
  std::array<std::vector<Button>, plat::Program::kMaxWindows> buttons_;
  std::array<long, plat::Program::kMaxWindows> shows_{};
  struct Storm {
    int window = 0;
    std::vector<std::string> buttons;
    int left = 0;
  } storm_;
};

// What broke, and the scenario line that fails in the runner while the program still shows what
// broke it (empty when the failing action itself says it).
struct Broken {
  std::string invariant;  // a short name: shrinking keeps a failure of the same invariant
  std::string what;
  std::string expectLine;
};

// A fault written into the program on purpose, the way its own writers write, right after an
// action (with whether the action went through) and before the checks look: a run with one must
// fail, which shows that the checks can say no. Normal runs have none.
using Plant = std::function<void(plat::Program&, const Action&, bool accepted)>;

// Does actions on one program as a user would and checks the invariants after each.
class Checker final : public plat::Observer {
 public:
  explicit Checker(plat::Program& p, Plant plant = {});
  ~Checker() override;
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  struct Step {
    bool accepted = false;
    std::bitset<plat::Program::kMaxWindows> shown;  // the windows it showed
    std::vector<std::string> messages;  // the message boxes the action brought, oldest first
    std::optional<Broken> broken;
  };
  Step apply(const Action& a);
  long levelUps() const { return levelUps_; }
  const std::bitset<plat::Program::kMaxWindows>& shownEver() const { return shownEver_; }

  void shown(plat::Window& w) override;
  void hidden(plat::Window&) override { ++events_; }
  void activated(plat::Window&) override { ++events_; }
  void textChanged(plat::Window& w, int control) override;
  void enabledChanged(plat::Window&, int) override { ++events_; }
  void itemsChanged(plat::Window&, int) override { ++events_; }
  void focusChanged(plat::Window&, int) override { ++events_; }
  void messageBox(std::string_view) override { ++events_; }
  void ended() override { ++events_; }

 private:
  std::optional<Broken> afterLevelUp(const Action& a, std::optional<double> levelBefore);
  std::optional<Broken> always();

  plat::Program& p_;
  Plant plant_;
  long events_ = 0;
  std::vector<std::pair<int, int>> changedLabels_;  // (window, control) written this step
  std::bitset<plat::Program::kMaxWindows> shownNow_;
  long levelUps_ = 0;
  std::bitset<plat::Program::kMaxWindows> shownEver_;
};

// A whole run: `count` actions from `seed`, a fresh program now and then and whenever one ends.
struct Report {
  long actions = 0;
  long accepted = 0;
  long levelUps = 0;
  long launches = 0;
  int windowsShown = 0;
  std::optional<Broken> broken;
  std::vector<Action> replay;  // the shortest actions found that still break it, from a launch
  std::vector<std::vector<std::string>> replayMessages;
};
Report run(std::uint64_t seed, long count, const Plant& plant = {});

// The replay as a scenario file.
std::string scenarioText(std::uint64_t seed, const Report& r);

}  // namespace monkey
