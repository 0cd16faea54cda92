#pragma once
// One run of the program: its windows, the active window, message boxes, the random source
// and its end. Headless; a front end listens through an Observer.
#include <array>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/observer.h"
#include "platform/random_source.h"
#include "platform/window.h"
#include "platform/window_layout.h"

namespace plat {

// Thrown by a handler that meets a value it cannot work with: the handler stops where it is,
// the program goes on.
struct Abandon : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Program {
 public:
  static constexpr int kMaxWindows = 64;
  // The layout of window n, or nullptr where the program has no such window.
  using Catalog = const WindowLayout* (*)(int number);

  Program(Catalog catalog, int homeWindow);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  // The window system shows the home window.
  void start();

  // What the program's handlers do.
  Window& form(int n);  // created, and loaded, on first use
  Window* existing(int n) const;
  bool defined(int n) const;
  void show(int n);  // modeless; brings it to the front and makes it the active window
  void hide(int n);
  void message(std::string_view text);  // modal, one OK button, the program's title
  void end();
  RandomSource& random() { return random_; }

  // What a user does. Each returns an empty text when it went through, or why it could not.
  std::string click(int n, std::string_view control);
  std::string type(int n, std::string_view control, std::string_view text);
  std::string pick(int n, std::string_view control, std::string_view item);
  std::string activate(int n);
  std::string focus(int n, std::string_view control);  // moves the keyboard focus (Tab)
  std::string close(int n);

  bool ended() const { return ended_; }
  int active() const { return active_; }
  int home() const { return home_; }
  void setObserver(Observer* observer) { observer_ = observer; }
  Observer* observer() const { return observer_; }
  // Message boxes seen so far, oldest first (for tests; off in the desktop program).
  std::deque<std::string>& messages() { return messages_; }
  void setRecordMessages(bool on) { recordMessages_ = on; }

 private:
  friend class Window;
  class Cause;
  void run(Handler handler, Window& w);
  void becomeActive(Window& w);
  void settleFocus();
  void focusByUser(Window& w, int i);
  std::string userTarget(int n, std::string_view control, int& index);
  std::string refusal() const;

  Catalog catalog_;
  int home_;
  std::array<std::unique_ptr<Window>, kMaxWindows> windows_{};
  int active_ = 0;
  int running_ = 0;  // handlers under way: a message box can let the window system in meanwhile
  int causes_ = 0;   // nested entry points of the current cause
  std::vector<int> unsettled_;  // windows shown whose focus the cause's end settles
  bool ended_ = false;
  bool recordMessages_ = true;
  Observer* observer_ = nullptr;
  RandomSource random_;
  std::deque<std::string> messages_;
};

}  // namespace plat
