// The monkey's checks: after each action, the program's invariants.
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "combat/combat_figures.h"
#include "growth/rows/rows.h"
#include "monkey.h"
#include "scenario.h"
#include "sheet/character_sheet.h"
#include "sheet/value_text.h"

namespace monkey {

using plat::ControlKind;
using plat::Program;
using plat::Window;
using scenario::quotedText;
using sheet::Value;

namespace {

constexpr int kMaxWindows = Program::kMaxWindows;

}  // namespace

// The constructor registers the checker as the program's observer, so every window event of each
// later action lands in the counters below.
Checker::Checker(Program& p, Plant plant) : p_(p), plant_(std::move(plant)) {
  p_.setObserver(this);
}

// The checker unregisters only while it is still the observer, so an observer set after it stays
// in place.
Checker::~Checker() {
  if (p_.observer() == this) p_.setObserver(nullptr);
}

// shownEver_ lasts as long as the checker and feeds the run's count of windows seen. shownNow_ is
// cleared by each apply and becomes Step::shown, which the generator learns from.
void Checker::shown(Window& w) {
  ++events_;
  shownEver_.set(static_cast<std::size_t>(w.number()));
  shownNow_.set(static_cast<std::size_t>(w.number()));
}

// Every event counts towards events_, since a refused action may cause none. Only label writes are
// kept, for always() to check as numbers.
void Checker::textChanged(Window& w, int control) {
  ++events_;
  if (w.layout().controls[control].kind == ControlKind::Label)
    changedLabels_.emplace_back(w.number(), control);
}

namespace {

// The sheet's text of a value as a number, if the sheet exists and holds one.
std::optional<double> sheetValue(const Program& p, Value v) {
  // This returns nothing both when the sheet window is absent and when its text does not read as a
  // number.
  const Window* sheetWindow = p.existing(sheet::kSheetWindow);
  if (!sheetWindow) return std::nullopt;
  return value_text::tryRead(sheetWindow->text(sheet::labelOf(v)));
}

// The replay's last line: it fails in the runner while the control still shows the text that
// broke the invariant.
std::string expectNot(int form, std::string_view control, std::string_view text) {
  return "expect " + target(form, control) + " not " + quotedText(text);
}

// The sheet window must exist. Each caller reaches this only after reading a value from the sheet,
// or after finding the window.
std::string expectSheetNot(const Program& p, Value v) {
  return expectNot(sheet::kSheetWindow, sheet::labelOf(v),
                   p.existing(sheet::kSheetWindow)->text(sheet::labelOf(v)));
}

// A number the program wrote into a label is written as the program writes numbers: no "inf",
// "nan", "-0" or lower-case "e".
std::optional<std::string> badLabel(const Window& w, int i) {
  const std::string& text = w.text(i);
  // A label still showing its layout text was not written by the program, so its text is not
  // judged.
  if (text == w.layout().controls[i].text) return std::nullopt;
  for (std::string_view word : {"inf", "nan", "Inf", "NaN"})
    if (text.find(word) != std::string::npos) return "shows " + quotedText(text);
  // After the word check, only text starting with a minus sign or a digit is taken for a number.
  // Other text passes.
  if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) return std::nullopt;
  const auto v = value_text::tryRead(text);
  if (!v) return "shows " + quotedText(text) + ", no number";
  // The text must come back unchanged from read then write, so any spelling the writer would not
  // produce fails here.
  if (value_text::write(*v) != text)
    return "shows " + quotedText(text) + " for " + quotedText(value_text::write(*v));
  return std::nullopt;
}

}  // namespace

Checker::Step Checker::apply(const Action& a) {
  Step s;
  int windowsBefore = 0;
  // This is a snapshot of everything a refusal must leave alone: the window count, random draws,
  // the active window and whether the program ended.
  for (int n = 1; n < kMaxWindows; ++n) windowsBefore += p_.existing(n) != nullptr;
  const std::size_t drawnBefore = p_.random().drawn();
  const int activeBefore = p_.active();
  const bool endedBefore = p_.ended();
  // Per-step state is cleared before the action, so the observer counts only what this action
  // causes.
  events_ = 0;
  changedLabels_.clear();
  shownNow_.reset();
  // A level-up is a click on Command1 in a window that has a growth row. LV is read beforehand so
  // afterLevelUp can tell whether the level was already at the cap.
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
    // The plant runs inside the try, after the action and before any check, so a planted fault is
    // seen like the program's own.
    if (plant_) plant_(p_, a, why.empty());
  } catch (const std::exception& e) {
    // An exception leaves why empty, but setting broken makes the step not accepted.
    s.broken = Broken{"exception", std::string("an exception left the program: ") + e.what(), {}};
  }
  s.accepted = why.empty() && !s.broken;
  s.shown = shownNow_;

  auto& messages = p_.messages();
  // The queue is always drained, so the next step starts empty and this step carries every
  // message. Only the first foreign message becomes the failure.
  while (!messages.empty()) {
    s.messages.push_back(std::move(messages.front()));
    messages.pop_front();
    if (!s.broken && !programMessage(s.messages.back()))
      s.broken = Broken{
          "message",
          "a message box that is not the program's own text: " + quotedText(s.messages.back()),
          {}};
  }
  if (s.broken) return s;

  if (!s.accepted) {
    int windowsAfter = 0;
    for (int n = 1; n < kMaxWindows; ++n) windowsAfter += p_.existing(n) != nullptr;
    // After a refusal, any event or message box breaks the invariant, even the program's own
    // refusal text.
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
  // A missing LV is not a failure.
  if (!level) return std::nullopt;  // the sheet held no number: the level-up was abandoned
  if (*level < 1 || *level > sheet::kLevelCap || *level != std::floor(*level))
    return Broken{"level cap", "LV is " + value_text::write(*level) + " after a level-up",
                  expectSheetNot(p_, Value::LV)};
  // Gains are checked only when LV was read before the click and was below the cap.
  if (!levelBefore || *levelBefore >= sheet::kLevelCap) return std::nullopt;
  const growth::GrowthRow& row = *growth::rowFor(a.form);
  const Window& w = *p_.existing(a.form);
  for (int i = 0; i < growth::kGrownCount; ++i) {
    if (!row.gains[i]) continue;
    // Gain i is steered by combo i+1. It is taken as gained when that combo shows "Random" or one
    // of the row's match texts.
    const std::string& list = w.text("Combo" + std::to_string(i + 1));
    bool gained = list == "Random";
    for (const growth::GainMatch& m : row.gains[i]->matches) gained = gained || list == m.text;
    if (!gained) continue;
    // This relies on the grown values following HP in order: i = 2 reads Combo3 and value HP+2.
    const Value v = static_cast<Value>(static_cast<int>(Value::HP) + i);
    const std::optional<double> value = sheetValue(p_, v);
    // An unreadable value passes; only a readable value above the cap fails.
    if (value && *value > sheet::kValueCap)
      return Broken{
          "value cap",
          std::string(sheet::labelOf(v)) + " is " + value_text::write(*value) + " after a gain",
          expectSheetNot(p_, v)};
  }
  return std::nullopt;
}

// After every step: the labels written are numbers as the program writes them, WT is at least
// 1, and the panel in front shows no figure above the value cap.
std::optional<Broken> Checker::always() {
  // The labels are checked in the order they were written, and the first bad one is reported.
  for (const auto& [n, i] : changedLabels_) {
    const Window& w = *p_.existing(n);
    if (auto bad = badLabel(w, i)) {
      const std::string_view name = w.layout().controls[i].name;
      return Broken{"label", target(n, name) + " " + *bad, expectNot(n, name, w.text(i))};
    }
  }
  if (const Window* sheetWindow = p_.existing(sheet::kSheetWindow)) {
    const std::string& wt = sheetWindow->text(sheet::labelOf(Value::WT));
    const auto v = value_text::tryRead(wt);
    // An empty WT passes, but any other text must read as a number of at least 1.
    if (!wt.empty() && (!v || *v < 1))
      return Broken{"WT", "WT is " + quotedText(wt), expectSheetNot(p_, Value::WT)};
  }
  // The panel is checked only while it is in front. Each of Label1 to Label5 must read as a
  // number, so an empty text fails here, unlike WT.
  if (p_.active() == combat::kFiguresPanel) {
    const Window& panel = *p_.existing(combat::kFiguresPanel);
    for (int k = 1; k <= 5; ++k) {
      const std::string label = "Label" + std::to_string(k);
      const auto v = value_text::tryRead(panel.text(label));
      if (!v || *v > sheet::kValueCap)
        return Broken{"figures",
                      "the active panel shows " + quotedText(panel.text(label)) + " in " + label,
                      expectNot(combat::kFiguresPanel, label, panel.text(label))};
    }
  }
  return std::nullopt;
}

}  // namespace monkey
