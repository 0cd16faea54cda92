#include "monkey.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <set>

#include "app/forms.h"
#include "combat/combat_figures.h"
#include "growth/rows/rows.h"
#include "sheet/character_sheet.h"
#include "sheet/entry_window.h"
#include "sheet/value_text.h"

namespace monkey {

using plat::ControlKind;
using plat::Program;
using plat::Window;
using sheet::Value;

namespace {

constexpr int kMaxWindows = Program::kMaxWindows;

std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string target(int form, std::string_view control) {
  return "Form" + std::to_string(form) + "." + std::string(control);
}

// What a user types: the awkward texts first, then the list's own items and random bytes. No
// line breaks or NULs: a line box takes none, and a scenario line could not hold them.
const std::vector<std::string>& awkwardTexts() {
  static const std::vector<std::string> texts = [] {
    // clang-format off
    std::vector<std::string> t = {
        "", " ", "   ", "random", "Random", "RANDOM", "Random ", " Random",
        "1e308", "1E+308", "-0", "-0.0", "nan", "NaN", "inf", "-inf", "Infinity",
        "士兵", "等級上限", "人物成長模擬器", "😀", "👍🏽",
        "\t", "\x01\x02\x03", "\x1b[2J", "\x7f",                     // control characters
        "\xff\xfe", "\xc3", "\xe4\xb8", "\xed\xa0\x80",             // no UTF-8
        "0", "1", "5", "9", "10", "50", "51", "999", "1000", "-1", "0.5", "07", "7.0",
        "1E+15", "1.79769313486232E+308", "+5", "0x10", "1,000", "٫5", "１２",
        "\"", "\\", "#", "a\"b\\c", "Text1", "LV UP"};
    // clang-format on
    std::string digits;
    for (int i = 0; i < 40; ++i) digits += "1234567890";
    t.push_back(digits);
    t.push_back("-" + digits);
    return t;
  }();
  return texts;
}

bool takesText(ControlKind k) { return k == ControlKind::TextBox || k == ControlKind::ComboBox; }

}  // namespace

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
      return "type " + target(a.form, a.control) + " " + quoted(a.text);
    case Kind::Pick:
      return "pick " + target(a.form, a.control) + " " + quoted(a.text);
    case Kind::Activate:
      return "activate Form" + std::to_string(a.form);
    case Kind::Close:
      return "close Form" + std::to_string(a.form);
  }
  return {};
}

// ---- Generator

// Whether a window has a button to press or a box to type into.
bool hasWork(const Window& w) {
  for (int i = 0; i < w.controlCount(); ++i)
    if (w.canFocus(i)) return true;
  return false;
}

// Mostly the window in front, then the other shown windows; now and then the home window (whose
// buttons restart and end the program), a window not shown, or no window at all.
int Generator::chooseWindow(const Program& p) {
  int shown[kMaxWindows];
  int count = 0;
  for (int n = 1; n < kMaxWindows; ++n)
    if (const Window* w = p.existing(n); w && w->shown() && n != p.home()) shown[count++] = n;
  const int r = below(100);
  const Window* active = p.existing(p.active());
  if (r < 70 && active && active->shown() && p.active() != p.home() && hasWork(*active))
    return p.active();
  if (r < 90 && count > 0) return shown[below(count)];
  if (r < 91 || count == 0) return p.home();
  if (r < 98) {
    int defined[kMaxWindows];
    int d = 0;
    for (int n = 1; n < kMaxWindows; ++n)
      if (p.defined(n)) defined[d++] = n;
    return defined[below(d)];
  }
  return 1 + below(kMaxWindows - 1);
}

std::string Generator::typedText(const Window* w, int control) {
  const int r = below(100);
  if (w && control >= 0 && r < 30 && !w->items(control).empty()) {
    const auto& items = w->items(control);
    return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
  }
  if (r < 85) {
    const auto& texts = awkwardTexts();
    return texts[static_cast<std::size_t>(below(static_cast<int>(texts.size())))];
  }
  std::string bytes(static_cast<std::size_t>(below(40)), ' ');
  for (char& c : bytes) {
    do c = static_cast<char>(1 + below(255));
    while (c == '\n' || c == '\r');
  }
  return bytes;
}

void Generator::learn(const Action& a, const std::bitset<kMaxWindows>& shown, bool ended) {
  for (int n = 1; n < kMaxWindows; ++n) shows_[n] += shown.test(static_cast<std::size_t>(n));
  if (ended && !ends(a)) enders_.push_back(a);
  if (a.kind != Kind::Click || a.form <= 0 || a.form >= kMaxWindows) return;
  const plat::WindowLayout* layout = app::formLayout(a.form);
  const int i = layout ? layout->indexOf(a.control) : -1;
  if (i >= 0) button(a.form, i).opens |= shown;
}

Generator::Button& Generator::button(int window, int control) {
  auto& buttons = buttons_[static_cast<std::size_t>(window)];
  if (buttons.size() <= static_cast<std::size_t>(control))
    buttons.resize(static_cast<std::size_t>(control) + 1);
  return buttons[static_cast<std::size_t>(control)];
}

// Lower is more promising: a button never clicked, then one that opened the window seen least.
long Generator::promise(int window, int control) {
  const Button& b = button(window, control);
  if (b.clicks == 0) return -1;
  long least = std::numeric_limits<long>::max();
  for (int n = 1; n < kMaxWindows; ++n)
    if (b.opens.test(static_cast<std::size_t>(n))) least = std::min(least, shows_[n]);
  return least;
}

bool Generator::ends(const Action& a) const {
  return std::any_of(enders_.begin(), enders_.end(), [&](const Action& e) {
    return e.kind == a.kind && e.form == a.form && e.control == a.control;
  });
}

void Generator::next(const Program& p, std::vector<Action>& out) {
  if (storming(p, out)) return;
  const std::size_t first = out.size();
  generate(p, out);
  // Most of the time, an action that ended a run before is taken back and another chosen.
  for (int tries = 0; tries < 5 && out.size() == first + 1 && ends(out.back()) && percent(95);
       ++tries) {
    out.pop_back();
    generate(p, out);
  }
}

void Generator::generate(const Program& p, std::vector<Action>& out) {
  const int n = chooseWindow(p);
  const Window* w = p.existing(n);
  const int controls = w ? w->controlCount() : 0;
  auto controlName = [&](int i) { return std::string(w->layout().controls[i].name); };
  std::vector<int> enabledButtons;
  for (int i = 0; i < controls; ++i)
    if (w->layout().controls[i].kind == ControlKind::Button && w->enabled(i))
      enabledButtons.push_back(i);
  // Half the time the most promising enabled button: the monkey finds its way to every window
  // rather than circling round the first ones.
  auto anyButton = [&] {
    if (!enabledButtons.empty() && percent(85)) {
      const int count = static_cast<int>(enabledButtons.size());
      const int from = below(count);
      int pick = enabledButtons[static_cast<std::size_t>(from)];
      if (percent(50))
        for (int k = 0; k < count; ++k) {
          const int i = enabledButtons[static_cast<std::size_t>((from + k) % count)];
          if (promise(n, i) < promise(n, pick)) pick = i;
        }
      ++button(n, pick).clicks;
      return controlName(pick);
    }
    if (controls > 0 && percent(95)) return controlName(below(controls));
    return std::string("Command99");
  };

  const int r = below(100);
  if (r < 57 || !w) {
    out.push_back({Kind::Click, n, w ? anyButton() : "Command1", {}});
  } else if (r < 72) {
    // Mostly the boxes a user can reach; now and then one that other controls cover.
    std::vector<int> boxes;
    const bool reachable = percent(85);
    for (int i = 0; i < controls; ++i)
      if (takesText(w->layout().controls[i].kind) &&
          (!reachable || plat::takesFocus(w->layout().controls[i])))
        boxes.push_back(i);
    const int i = !boxes.empty() && percent(95)
                      ? boxes[static_cast<std::size_t>(below(static_cast<int>(boxes.size())))]
                      : below(controls);
    out.push_back({Kind::Type, n, controlName(i), typedText(w, i)});
  } else if (r < 82) {
    std::vector<int> lists;
    for (int i = 0; i < controls; ++i)
      if (!w->items(i).empty()) lists.push_back(i);
    const int i = !lists.empty() && percent(95)
                      ? lists[static_cast<std::size_t>(below(static_cast<int>(lists.size())))]
                      : below(controls);
    out.push_back({Kind::Pick, n, controlName(i), typedText(w, i)});
  } else if (r < 91) {
    out.push_back({Kind::Activate, n, {}, {}});
  } else if (r < 95) {
    // Closing the home window ends the run: rarely.
    if (n != p.home() || percent(10)) out.push_back({Kind::Close, n, {}, {}});
  } else if (n != p.home() && !enabledButtons.empty() && percent(4)) {
    // A storm: hundreds of clicks, back to back, on one to three of this window's buttons.
    storm_ = {n, {}, 100 + below(400)};
    const int buttons = percent(50) ? 1 : 2 + below(2);
    for (int k = 0; k < buttons; ++k)
      storm_.buttons.push_back(controlName(enabledButtons[static_cast<std::size_t>(
          below(static_cast<int>(enabledButtons.size())))]));
  }
}

// The storm goes on while its window is shown.
bool Generator::storming(const Program& p, std::vector<Action>& out) {
  if (storm_.left <= 0) return false;
  const Window* w = p.existing(storm_.window);
  if (!w || !w->shown()) {
    storm_.left = 0;
    return false;
  }
  --storm_.left;
  const auto& buttons = storm_.buttons;
  out.push_back({Kind::Click,
                 storm_.window,
                 buttons[static_cast<std::size_t>(below(static_cast<int>(buttons.size())))],
                 {}});
  return true;
}

// ---- Checker

Checker::Checker(Program& p) : p_(p) { p_.setObserver(this); }

Checker::~Checker() {
  if (p_.observer() == this) p_.setObserver(nullptr);
}

void Checker::shown(Window& w) {
  ++events_;
  shownEver_.set(static_cast<std::size_t>(w.number()));
  shownNow_.set(static_cast<std::size_t>(w.number()));
}

void Checker::textChanged(Window& w, int control) {
  ++events_;
  if (w.layout().controls[control].kind == ControlKind::Label)
    changedLabels_.emplace_back(w.number(), control);
}

namespace {

// The sheet's text of a value as a number, if the sheet exists and holds one.
std::optional<double> sheetValue(const Program& p, Value v) {
  const Window* sheetWindow = p.existing(sheet::kSheetWindow);
  if (!sheetWindow) return std::nullopt;
  return value_text::tryRead(sheetWindow->text(sheet::labelOf(v)));
}

std::string expectSheet(Value v, std::string_view text) {
  return "expect " + target(sheet::kSheetWindow, sheet::labelOf(v)) + " " + quoted(text);
}

// A number the program wrote into a label is written as the program writes numbers: no "inf",
// "nan", "-0" or lower-case "e".
std::optional<std::string> badLabel(const Window& w, int i) {
  const std::string& text = w.text(i);
  if (text == w.layout().controls[i].text) return std::nullopt;
  for (std::string_view word : {"inf", "nan", "Inf", "NaN"})
    if (text.find(word) != std::string::npos) return "shows " + quoted(text);
  if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) return std::nullopt;
  const auto v = value_text::tryRead(text);
  if (!v) return "shows " + quoted(text) + ", no number";
  if (value_text::write(*v) != text)
    return "shows " + quoted(text) + " for " + quoted(value_text::write(*v));
  return std::nullopt;
}

}  // namespace

Checker::Step Checker::apply(const Action& a) {
  Step s;
  int windowsBefore = 0;
  for (int n = 1; n < kMaxWindows; ++n) windowsBefore += p_.existing(n) != nullptr;
  const std::size_t drawnBefore = p_.random().drawn();
  const int activeBefore = p_.active();
  const bool endedBefore = p_.ended();
  events_ = 0;
  changedLabels_.clear();
  shownNow_.reset();
  const bool levelUp =
      a.kind == Kind::Click && a.control == "Command1" && growth::rowFor(a.form) != nullptr;
  const std::optional<double> levelBefore =
      levelUp ? sheetValue(p_, Value::LV) : std::optional<double>();

  std::string why;
  try {
    switch (a.kind) {
      case Kind::Click:
        why = p_.click(a.form, a.control);
        break;
      case Kind::Type:
        why = p_.type(a.form, a.control, a.text);
        break;
      case Kind::Pick:
        why = p_.pick(a.form, a.control, a.text);
        break;
      case Kind::Activate:
        why = p_.activate(a.form);
        break;
      case Kind::Close:
        why = p_.close(a.form);
        break;
    }
  } catch (const std::exception& e) {
    s.broken = Broken{"exception", std::string("an exception left the program: ") + e.what(), {}};
  }
  s.accepted = why.empty() && !s.broken;
  s.shown = shownNow_;

  auto& messages = p_.messages();
  while (!messages.empty()) {
    s.messages.push_back(std::move(messages.front()));
    messages.pop_front();
    if (!s.broken && !programMessage(s.messages.back()))
      s.broken =
          Broken{"message",
                 "a message box that is not the program's own text: " + quoted(s.messages.back()),
                 {}};
  }
  if (s.broken) return s;

  if (!s.accepted) {
    int windowsAfter = 0;
    for (int n = 1; n < kMaxWindows; ++n) windowsAfter += p_.existing(n) != nullptr;
    if (events_ != 0 || windowsAfter != windowsBefore || p_.random().drawn() != drawnBefore ||
        p_.active() != activeBefore || p_.ended() != endedBefore || !s.messages.empty())
      s.broken = Broken{"refusal", "refused (" + why + ") but changed the program", {}};
    return s;
  }
  if (levelUp) {
    ++levelUps_;
    s.broken = afterLevelUp(a, levelBefore);
  }
  if (!s.broken) s.broken = always();
  return s;
}

// LV stays within 1 to the level cap, and every value a gain went to within the value cap.
std::optional<Broken> Checker::afterLevelUp(const Action& a, std::optional<double> levelBefore) {
  const std::optional<double> level = sheetValue(p_, Value::LV);
  if (!level) return std::nullopt;  // the sheet held no number: the level-up was abandoned
  if (*level < 1 || *level > sheet::kLevelCap || *level != std::floor(*level))
    return Broken{"level cap", "LV is " + value_text::write(*level) + " after a level-up",
                  expectSheet(Value::LV, *level < 1 ? "1" : "50")};
  if (!levelBefore || *levelBefore >= sheet::kLevelCap) return std::nullopt;
  const growth::GrowthRow& row = *growth::rowFor(a.form);
  const Window& w = *p_.existing(a.form);
  for (int i = 0; i < growth::kGrownCount; ++i) {
    if (!row.gains[i]) continue;
    const std::string& list = w.text("Combo" + std::to_string(i + 1));
    bool gained = list == "Random";
    for (const growth::GainMatch& m : row.gains[i]->matches) gained = gained || list == m.text;
    if (!gained) continue;
    const Value v = static_cast<Value>(static_cast<int>(Value::HP) + i);
    const std::optional<double> value = sheetValue(p_, v);
    if (value && *value > sheet::kValueCap)
      return Broken{
          "value cap",
          std::string(sheet::labelOf(v)) + " is " + value_text::write(*value) + " after a gain",
          expectSheet(v, "999")};
  }
  return std::nullopt;
}

// After every step: the labels written are numbers as the program writes them, WT is at least
// 1, and the panel in front shows no figure above the value cap.
std::optional<Broken> Checker::always() {
  for (const auto& [n, i] : changedLabels_) {
    const Window& w = *p_.existing(n);
    if (auto bad = badLabel(w, i)) {
      const std::string& text = w.text(i);
      const auto v = value_text::tryRead(text);
      return Broken{"label", target(n, w.layout().controls[i].name) + " " + *bad,
                    "expect " + target(n, w.layout().controls[i].name) + " " +
                        quoted(v ? value_text::write(*v) : "")};
    }
  }
  if (const Window* sheetWindow = p_.existing(sheet::kSheetWindow)) {
    const std::string& wt = sheetWindow->text(sheet::labelOf(Value::WT));
    const auto v = value_text::tryRead(wt);
    if (!wt.empty() && (!v || *v < 1))
      return Broken{"WT", "WT is " + quoted(wt), expectSheet(Value::WT, "1")};
  }
  if (p_.active() == combat::kFiguresPanel) {
    const Window& panel = *p_.existing(combat::kFiguresPanel);
    for (int k = 1; k <= 5; ++k) {
      const std::string label = "Label" + std::to_string(k);
      const auto v = value_text::tryRead(panel.text(label));
      if (!v || *v > sheet::kValueCap)
        return Broken{"figures",
                      "the active panel shows " + quoted(panel.text(label)) + " in " + label,
                      "expect " + target(combat::kFiguresPanel, label) + " \"999\""};
    }
  }
  return std::nullopt;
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
std::optional<Replayed> replay(const std::vector<Action>& actions, const std::string& invariant) {
  auto program = app::newProgram();
  program->start();
  Checker checker(*program);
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
Replayed shrink(std::vector<Action> actions, const std::string& invariant) {
  std::optional<Replayed> best = replay(actions, invariant);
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
      if (auto r = replay(candidate, invariant)) {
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

Report run(std::uint64_t seed, long count) {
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
    checker = std::make_unique<Checker>(*program);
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
        Replayed shortest = shrink(std::move(log), s.broken->invariant);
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
                  r.broken->invariant + ": " + r.broken->what +
                  "\n# The runner fails on the last line that the program breaks.\n";
  for (std::size_t i = 0; i < r.replay.size(); ++i) {
    s += scenarioLine(r.replay[i]) + "\n";
    if (i < r.replayMessages.size())
      for (const std::string& m : r.replayMessages[i])
        if (programMessage(m)) s += "expect message " + quoted(m) + "\n";
  }
  if (!r.broken->expectLine.empty()) s += r.broken->expectLine + "\n";
  return s;
}

}  // namespace monkey
