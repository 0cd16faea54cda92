/*
 * Holds each control's live state, starting from its layout's text. Each change is reported to the
 * program's observer, if it has one. Setters compare first, so setting a value a control already
 * has sends no notice; addItem notifies every time.
 */
#include "platform/window.h"

#include <stdexcept>

#include "platform/program.h"

namespace plat {

Window::Window(Program& program, const WindowLayout& layout)
    : program_(&program), layout_(&layout) {
  controls_.resize(layout.controls.size());
  for (std::size_t i = 0; i < controls_.size(); ++i) controls_[i].text = layout.controls[i].text;
}

int Window::index(std::string_view name) const {
  const int i = layout_->indexOf(name);
  // An unknown name throws, naming the form: window 3 asked for "Name" gives "Form3 has no Name".
  if (i < 0)
    throw std::logic_error("Form" + std::to_string(number()) + " has no " + std::string(name));
  return i;
}

void Window::setText(int i, std::string_view text) {
  std::string& t = controls_[i].text;
  if (t == text) return;
  t.assign(text);
  if (Observer* o = program_->observer()) o->textChanged(*this, i);
}

void Window::setEnabled(int i, bool on) {
  if (controls_[i].enabled == on) return;
  controls_[i].enabled = on;
  if (Observer* o = program_->observer()) o->enabledChanged(*this, i);
}

void Window::addItem(int i, std::string_view item) {
  controls_[i].items.emplace_back(item);
  if (Observer* o = program_->observer()) o->itemsChanged(*this, i);
}

// Refuses out-of-range indices, controls that never take focus, and disabled ones.
bool Window::canFocus(int i) const {
  return i >= 0 && i < controlCount() && takesFocus(layout_->controls[i]) && controls_[i].enabled;
}

void Window::setFocus(int i) {
  if (focus_ == i) return;
  focus_ = i;
  if (Observer* o = program_->observer()) o->focusChanged(*this, i);
}

}  // namespace plat
