#pragma once
// The Qt face of the headless windows: a window gets a real top-level widget the first time it is
// shown, and from then on widget and controls stay in step both ways. Windows never shown never
// get a widget, so creating windows stays as cheap as it is headless.
#include <QMargins>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/observer.h"
#include "platform/program.h"
#include "platform/qt/x_presses.h"

class QObject;
class QWidget;

namespace plat::qt {

class FormWidget;

class QtHost final : public Observer {
 public:
  // Shows a modal message with one OK button; returns when the user has answered.
  using MessageBoxHook = std::function<void(std::string_view text)>;

  // messageTitle: the title of every message box. The host listens to the program from here on.
  QtHost(Program& program, std::string_view messageTitle);
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;
  ~QtHost() override;

  // Replaces the QMessageBox (tests answer message boxes without blocking).
  void setMessageBoxHook(MessageBoxHook hook) { messageBox_ = std::move(hook); }

  // The widget of window n, or nullptr while that window has never been shown.
  QWidget* widget(int n) const;
  // The widget of one control of window n, or nullptr.
  QWidget* control(int n, std::string_view name) const;

  void shown(Window& w) override;
  void shownAgain(Window& w) override;
  void hidden(Window& w) override;
  void activated(Window& w) override;
  void textChanged(Window& w, int control) override;
  void enabledChanged(Window& w, int control) override;
  void itemsChanged(Window& w, int control) override;
  void focusChanged(Window& w, int control) override;
  void settled() override;
  void messageBox(std::string_view text) override;
  void ended() override;

 private:
  friend class FormWidget;
  struct Form;

  Form& build(Window& w);
  void addControl(Form& form, Window& w, int i);
  void setTabOrder(Form& form, const WindowLayout& layout);
  void showText(Form& form, Window& w, int i);
  void showItems(Form& form, Window& w, int i);
  void showMessage(std::string_view text);
  void bringForward();
  // The window that the program waits on while the user works in window n, when the user has
  // minimised it: the message box, which holds every window, or the window that n waits on.
  QWidget* outOfReach(int n) const;
  void pressedIn(WId window, Press press);
  void bringBack(QWidget& awaited);
  // The windows the window system reported active, the latest last, as they stand now.
  std::vector<Reported> reported() const;
  QMargins frameFor(QWidget& win) const;
  void showFocus(Form& form, const Window& w);
  // From the widgets.
  void windowActivated(int n);
  void userFocused(int n, QObject* control);
  void userTyped(int n, int control, const QString& text);

  Program& program_;
  QString messageTitle_;
  MessageBoxHook messageBox_;
  std::array<std::unique_ptr<Form>, Program::kMaxWindows> forms_;

  // What the cause under way has shown, in order, and the window it leaves active: shown and
  // brought to the front once, when the cause ends.
  std::vector<int> toShow_;
  int toFront_ = 0;
  // An activation the window system reported is being told to the program: it is not answered.
  bool reporting_ = false;
  // The windows the window system reported active, the latest last.
  std::vector<int> recent_;
  // A window left with no control that takes a click or a key waits on the window that the cause
  // which left it so brought to the front (0: on none). The cause under way disabled controls of
  // `unanswering_`.
  std::array<int, Program::kMaxWindows> waitsOn_{};
  std::vector<int> unanswering_;
  QWidget* box_ = nullptr;  // the message box that waits for the user's answer
  std::unique_ptr<XPresses> presses_;
  // The host itself is moving widgets' focus or Enabled flags: Qt's own focus moves are not the
  // user's. Qt moves the focus off a control it disables as a Tab would; inside a handler the busy
  // program would turn that away anyway, but a call from outside any handler would take it.
  int syncing_ = 0;
};

}  // namespace plat::qt
