#pragma once
// A window's live state: every text, Enabled flag and list item it holds.
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_layout.h"

namespace plat {

struct Control {
  std::string text;
  bool enabled = true;
  std::vector<std::string> items;
};

class Window {
 public:
  Window(Program& program, const WindowLayout& layout);

  const WindowLayout& layout() const { return *layout_; }
  int number() const { return layout_->number; }
  Program& program() const { return *program_; }
  // The data the window was built from, as its layout names it (WindowLayout::context).
  template <class T>
  const T& context() const {
    return *static_cast<const T*>(layout_->context);
  }
  bool shown() const { return shown_; }

  int controlCount() const { return static_cast<int>(controls_.size()); }
  // The index of a control that the window must have (a fault of the program otherwise).
  int index(std::string_view name) const;
  bool has(std::string_view name) const { return layout_->indexOf(name) >= 0; }

  const std::string& text(int i) const { return controls_[i].text; }
  const std::string& text(std::string_view name) const { return text(index(name)); }
  void setText(int i, std::string_view text);
  void setText(std::string_view name, std::string_view text) { setText(index(name), text); }

  bool enabled(int i) const { return controls_[i].enabled; }
  bool enabled(std::string_view name) const { return enabled(index(name)); }
  void setEnabled(int i, bool on);
  void setEnabled(std::string_view name, bool on) { setEnabled(index(name), on); }

  const std::vector<std::string>& items(int i) const { return controls_[i].items; }
  void addItem(int i, std::string_view item);

  // The control that holds the window's keyboard focus, or -1 before the window is first shown.
  // It stays where the user left it while that control is disabled or the window hidden.
  int focus() const { return focus_; }
  bool canFocus(int i) const;
  void setFocus(int i);

 private:
  friend class Program;
  Program* program_;
  const WindowLayout* layout_;
  std::vector<Control> controls_;
  bool shown_ = false;
  int focus_ = -1;
};

}  // namespace plat
