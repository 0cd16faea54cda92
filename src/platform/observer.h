#pragma once
// What a front end (the Qt binding) hears of the headless windows.
#include <string_view>

namespace plat {

class Window;

class Observer {
 public:
  virtual ~Observer() = default;
  virtual void shown(Window&) {}
  // The program showed a window that is shown already: it comes to the front again, also where
  // the user has minimised it.
  virtual void shownAgain(Window&) {}
  virtual void hidden(Window&) {}
  virtual void activated(Window&) {}
  virtual void textChanged(Window&, int /*control*/) {}
  virtual void enabledChanged(Window&, int /*control*/) {}
  virtual void itemsChanged(Window&, int /*control*/) {}
  virtual void focusChanged(Window&, int /*control*/) {}
  // One cause (a user's action, or a call of the program's from outside any handler) has run to
  // its end: what it showed may now come to the front, once.
  virtual void settled() {}
  // Modal: returns when the user has answered OK.
  virtual void messageBox(std::string_view /*text*/) {}
  virtual void ended() {}
};

}  // namespace plat
