#include "platform/program.h"

namespace plat {

// Marks one entry into the program; when the outermost ends, the observer hears that everything
// this cause did is done.
class Program::Cause {
 public:
  explicit Cause(Program& p) : p_(p) { ++p_.causes_; }
  Cause(const Cause&) = delete;
  Cause& operator=(const Cause&) = delete;
  ~Cause() {
    if (--p_.causes_ != 0) return;
    p_.settleFocus();
    if (p_.observer_) p_.observer_->settled();
  }

 private:
  Program& p_;
};

Program::Program(Catalog catalog, int homeWindow) : catalog_(catalog), home_(homeWindow) {}

Program::~Program() = default;

void Program::start() { show(home_); }

bool Program::defined(int n) const { return n > 0 && n < kMaxWindows && catalog_(n) != nullptr; }

Window* Program::existing(int n) const {
  return n > 0 && n < kMaxWindows ? windows_[n].get() : nullptr;
}

Window& Program::form(int n) {
  if (Window* w = existing(n)) return *w;
  if (!defined(n)) throw std::logic_error("no window Form" + std::to_string(n));
  const WindowLayout& layout = *catalog_(n);
  windows_[n] = std::make_unique<Window>(*this, layout);
  Window& w = *windows_[n];
  if (layout.load) run(layout.load, w);
  return w;
}

void Program::show(int n) {
  const Cause cause(*this);
  Window& w = form(n);
  if (!w.shown_) {
    w.shown_ = true;
    unsettled_.push_back(n);
    if (observer_) observer_->shown(w);
  } else if (observer_) {
    observer_->shownAgain(w);
  }
  becomeActive(w);
}

// A window shown, and the window in front, keep the focus where the user left it while that
// control can still take it; otherwise the focus goes to the first control of its keyboard order
// that can. Decided when the cause has done all it does, so a button that the same handler
// enables after showing its window (the sheet's "職業") still counts, and a button that disables
// itself as it sends the user elsewhere keeps the focus for the user's return.
void Program::settleFocus() {
  unsettled_.push_back(active_);
  for (int n : unsettled_) {
    Window* w = existing(n);
    if (!w || !w->shown_ || w->canFocus(w->focus_)) continue;
    for (int i : w->layout().tabOrder()) {
      if (w->canFocus(i)) {
        w->setFocus(i);
        break;
      }
    }
  }
  unsettled_.clear();
}

void Program::hide(int n) {
  const Cause cause(*this);
  Window& w = form(n);
  if (!w.shown_) return;
  w.shown_ = false;
  if (active_ == n) active_ = 0;
  if (observer_) observer_->hidden(w);
}

void Program::message(std::string_view text) {
  if (recordMessages_) messages_.emplace_back(text);
  if (observer_) observer_->messageBox(text);
}

void Program::end() {
  if (ended_) return;
  ended_ = true;
  if (observer_) observer_->ended();
}

void Program::run(Handler handler, Window& w) {
  const Cause cause(*this);
  // Lowered however the handler ends: an exception that is a fault of the program goes on to
  // the caller, but must not leave the program busy for good.
  struct Running {
    int& count;
    explicit Running(int& c) : count(c) { ++count; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() { --count; }
  } running(running_);
  try {
    handler(*this, w);
  } catch (const Abandon&) {
    // A value that is no number stops this handler only, as a failed conversion would.
  }
}

// A user's action waits for none: while the program has ended or a handler is still under way
// (its message box open), the action is turned away.
std::string Program::refusal() const {
  if (ended_) return "the program has ended";
  if (running_ > 0) return "the program is busy";
  return {};
}

void Program::becomeActive(Window& w) {
  if (active_ == w.number()) return;
  active_ = w.number();
  if (observer_) observer_->activated(w);
  if (w.layout().activate) run(w.layout().activate, w);
}

std::string Program::userTarget(int n, std::string_view control, int& index) {
  if (auto why = refusal(); !why.empty()) return why;
  Window* w = existing(n);
  if (!w || !w->shown()) return "Form" + std::to_string(n) + " is not shown";
  index = w->layout().indexOf(control);
  if (index < 0) return "Form" + std::to_string(n) + " has no " + std::string(control);
  // A holder box lies under the controls that cover it: no click or key reaches it.
  if (w->layout().controls[index].behind)
    return "Form" + std::to_string(n) + "." + std::string(control) + " is out of reach";
  if (!w->enabled(index))
    return "Form" + std::to_string(n) + "." + std::string(control) + " is disabled";
  return {};
}

std::string Program::click(int n, std::string_view control) {
  const Cause cause(*this);
  int i = -1;
  if (auto why = userTarget(n, control, i); !why.empty()) return why;
  Window& w = *existing(n);
  focusByUser(w, i);
  if (Handler h = w.layout().controls[i].click; h && !ended_) run(h, w);
  return {};
}

std::string Program::type(int n, std::string_view control, std::string_view text) {
  const Cause cause(*this);
  int i = -1;
  if (auto why = userTarget(n, control, i); !why.empty()) return why;
  Window& w = *existing(n);
  const ControlKind kind = w.layout().controls[i].kind;
  if (kind != ControlKind::TextBox && kind != ControlKind::ComboBox)
    return std::string(control) + " takes no typing";
  focusByUser(w, i);
  w.setText(i, text);
  return {};
}

std::string Program::pick(int n, std::string_view control, std::string_view item) {
  const Cause cause(*this);
  int i = -1;
  if (auto why = userTarget(n, control, i); !why.empty()) return why;
  Window& w = *existing(n);
  for (const std::string& it : w.items(i)) {
    if (it == item) {
      focusByUser(w, i);
      w.setText(i, item);
      return {};
    }
  }
  return std::string(control) + " has no item \"" + std::string(item) + "\"";
}

// The control a user clicks, types into or tabs to takes the focus, and its window comes to the
// front.
void Program::focusByUser(Window& w, int i) {
  if (w.canFocus(i)) w.setFocus(i);
  becomeActive(w);
}

std::string Program::focus(int n, std::string_view control) {
  const Cause cause(*this);
  int i = -1;
  if (auto why = userTarget(n, control, i); !why.empty()) return why;
  Window& w = *existing(n);
  if (!w.canFocus(i)) return std::string(control) + " takes no focus";
  focusByUser(w, i);
  return {};
}

std::string Program::activate(int n) {
  const Cause cause(*this);
  if (auto why = refusal(); !why.empty()) return why;
  Window* w = existing(n);
  if (!w || !w->shown()) return "Form" + std::to_string(n) + " is not shown";
  becomeActive(*w);
  return {};
}

std::string Program::close(int n) {
  const Cause cause(*this);
  if (auto why = refusal(); !why.empty()) return why;
  Window* w = existing(n);
  if (!w || !w->shown()) return "Form" + std::to_string(n) + " is not shown";
  if (Handler h = w->layout().close)
    run(h, *w);
  else
    hide(n);
  return {};
}

}  // namespace plat
