// The monkey's actions: which window, which control, what text; storms of clicks; and what the
// monkey learns from each action, so that runs go deep.
#include <algorithm>
#include <bitset>
#include <limits>
#include <string>
#include <vector>

#include "app/forms.h"
#include "monkey.h"

namespace monkey {

using plat::ControlKind;
using plat::Program;
using plat::Window;

namespace {

constexpr int kMaxWindows = Program::kMaxWindows;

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

// Whether a window has a button to press or a box to type into.
bool hasWork(const Window& w) {
  for (int i = 0; i < w.controlCount(); ++i)
    if (w.canFocus(i)) return true;
  return false;
}

}  // namespace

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

}  // namespace monkey
