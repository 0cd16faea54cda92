// The monkey's runs: actions and checks on a program relaunched now and then, and a failure
// shrunk to a short replay, written as a scenario.
#include "monkey.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <memory>
#include <set>

#include "app/forms.h"
#include "growth/rows/rows.h"
#include "scenario.h"
#include "sheet/entry_window.h"

namespace monkey {

using plat::Program;
using scenario::quotedText;

namespace {

constexpr int kMaxWindows = Program::kMaxWindows;

}  // namespace

std::string target(int form, std::string_view control) {
  return "Form" + std::to_string(form) + "." + std::string(control);
}

// The message boxes the program has: the keypad's refusals, the level cap and the growth
// windows' warnings. Anything else in a message box is a fault.
bool programMessage(std::string_view text) {
  static const std::set<std::string, std::less<>> texts = [] {
    std::set<std::string, std::less<>> t = {std::string(entry::kGeneralRefusal), "等級上限"};
    for (int selector = 1; selector <= 10; ++selector)
      if (const entry::EntryRow* row = entry::rowFor(selector)) t.emplace(row->refusal);
    for (const growth::GrowthRow* row : growth::allRows())
      if (!row->warning.empty()) t.emplace(row->warning);
    return t;
  }();
  return texts.contains(text);
}

std::string scenarioLine(const Action& a) {
  switch (a.kind) {
    case Kind::Click:
      return "click " + target(a.form, a.control);
    case Kind::Type:
      return "type " + target(a.form, a.control) + " " + quotedText(a.text);
    case Kind::Pick:
      return "pick " + target(a.form, a.control) + " " + quotedText(a.text);
    case Kind::Activate:
      return "activate Form" + std::to_string(a.form);
    case Kind::Close:
      return "close Form" + std::to_string(a.form);
  }
  return {};
}

// ---- Runs, replays and shrinking

namespace {

struct Replayed {
  std::vector<Action> actions;  // those that went through, then the one that broke
  std::vector<std::vector<std::string>> messages;
  Broken broken;
};

// The actions on a fresh program: whether they break the same invariant again. Refused actions
// drop out (they changed nothing, or that is the failure); the replay ends where it breaks.
std::optional<Replayed> replay(const std::vector<Action>& actions, const std::string& invariant,
                               const Plant& plant) {
  auto program = app::newProgram();
  program->start();
  Checker checker(*program, plant);
  Replayed out;
  for (const Action& a : actions) {
    if (program->ended()) return std::nullopt;
    Checker::Step s = checker.apply(a);
    if (s.accepted || s.broken) {
      out.actions.push_back(a);
      out.messages.push_back(std::move(s.messages));
    }
    if (s.broken) {
      if (s.broken->invariant != invariant) return std::nullopt;
      out.broken = *s.broken;
      return out;
    }
  }
  return std::nullopt;
}

// Cuts away chunks of actions, halving the chunk until none can go, within a time budget.
Replayed shrink(std::vector<Action> actions, const std::string& invariant, const Plant& plant) {
  std::optional<Replayed> best = replay(actions, invariant, plant);
  if (!best) return {actions, std::vector<std::vector<std::string>>(actions.size()), {}};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::size_t chunk = std::max<std::size_t>(1, best->actions.size() / 2);
  while (std::chrono::steady_clock::now() < deadline) {
    bool cut = false;
    for (std::size_t start = 0; start + 1 < best->actions.size();) {
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::vector<Action> candidate = best->actions;
      // The last action, the one that broke, always stays.
      const std::size_t end = std::min(start + chunk, candidate.size() - 1);
      candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                      candidate.begin() + static_cast<std::ptrdiff_t>(end));
      if (auto r = replay(candidate, invariant, plant)) {
        best = std::move(r);
        cut = true;
      } else {
        start += chunk;
      }
    }
    if (!cut) {
      if (chunk == 1) break;
      chunk /= 2;
    }
  }
  return std::move(*best);
}

}  // namespace

Report run(std::uint64_t seed, long count, const Plant& plant) {
  Report r;
  Generator generator(seed);
  std::mt19937_64 launches(seed ^ 0x9e3779b97f4a7c15ULL);
  std::unique_ptr<Program> program;
  std::unique_ptr<Checker> checker;
  std::vector<Action> log;  // the actions since the launch that went through
  std::size_t launchAfter = 0;
  std::bitset<kMaxWindows> shown;
  auto launch = [&] {
    if (checker) {
      shown |= checker->shownEver();
      r.levelUps += checker->levelUps();
    }
    checker.reset();
    program = app::newProgram();
    program->start();
    checker = std::make_unique<Checker>(*program, plant);
    log.clear();
    launchAfter = 500 + launches() % 2500;
    ++r.launches;
  };
  launch();
  std::vector<Action> batch;
  while (r.actions < count) {
    if (program->ended() || log.size() >= launchAfter) launch();
    batch.clear();
    generator.next(*program, batch);
    for (const Action& a : batch) {
      Checker::Step s = checker->apply(a);
      ++r.actions;
      if (s.accepted) {
        ++r.accepted;
        log.push_back(a);
      }
      if (s.broken) {
        if (!s.accepted) log.push_back(a);
        r.broken = s.broken;
        Replayed shortest = shrink(std::move(log), s.broken->invariant, plant);
        if (!shortest.broken.invariant.empty()) r.broken = shortest.broken;
        r.replay = std::move(shortest.actions);
        r.replayMessages = std::move(shortest.messages);
        break;
      }
      generator.learn(a, s.shown, program->ended());
      if (program->ended()) break;
    }
    if (r.broken) break;
  }
  shown |= checker->shownEver();
  r.levelUps += checker->levelUps();
  r.windowsShown = static_cast<int>(shown.count());
  return r;
}

std::string scenarioText(std::uint64_t seed, const Report& r) {
  std::string s = "# The monkey's replay of seed " + std::to_string(seed) + ": " +
                  r.broken->invariant + ": " + r.broken->what + "\n" +
                  (r.broken->invariant == "refusal"
                       ? "# The runner fails on the last line, which the program refuses; that the "
                         "refusal changed the program, the monkey alone sees.\n"
                       : "# The runner fails on the last line while the program still breaks it "
                         "there, and passes once it holds.\n");
  for (std::size_t i = 0; i < r.replay.size(); ++i) {
    s += scenarioLine(r.replay[i]) + "\n";
    if (i < r.replayMessages.size())
      for (const std::string& m : r.replayMessages[i])
        if (programMessage(m)) s += "expect message " + quotedText(m) + "\n";
  }
  if (!r.broken->expectLine.empty()) s += r.broken->expectLine + "\n";
  return s;
}

}  // namespace monkey
