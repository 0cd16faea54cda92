#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThread>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/qt/application.h"
#include "platform/qt/caption_fit.h"
#include "platform/qt/form_widget.h"
#include "platform/qt/keyboard_rules.h"
#include "platform/qt/placement.h"
#include "platform/qt/program_face.h"
#include "platform/qt/x_display.h"
#include "platform/qt/x_presses.h"

namespace plat::qt {

// Every text the program writes into a window, as it reaches the window; off unless turned on
// (QT_LOGGING_RULES="growth.texts.debug=true"), for watching a run from outside.
Q_LOGGING_CATEGORY(textLog, "growth.texts", QtWarningMsg)
// The traffic with the window system: windows shown, hidden and brought to the front, and the
// activations it reports.
Q_LOGGING_CATEGORY(windowLog, "growth.windows", QtWarningMsg)

namespace {

// What a control shows: its text and, for a list, its items.
QStringList textsOf(const Window& w, int i) {
  QStringList texts = {qs(w.text(i))};
  for (const std::string& item : w.items(i)) texts += qs(item);
  return texts;
}

// The art is drawn pixel by pixel: on a denser screen each pixel becomes a block of whole device
// pixels, never a smoothed blur.
QPixmap crisp(const QPixmap& picture, qreal ratio) {
  if (picture.isNull() || ratio == 1) return picture;
  QPixmap scaled = picture.transformed(QTransform::fromScale(ratio, ratio), Qt::FastTransformation);
  scaled.setDevicePixelRatio(ratio);
  return scaled;
}

// Where no window manager runs, a click gives the window clicked the X server's focus at once,
// but Qt counts that window active only once the server's report of it comes in, after the click
// has been handled: the click on the keypad's 輸入 hides the keypad while Qt still counts the
// window clicked before it active. The X server knows where the keyboard is. Under a window
// manager the keyboard moves on the manager's schedule, and Qt's count stands.
bool hasKeyboard(const QWidget& win) {
  if (!windowManagerRuns())
    if (const std::optional<std::uint32_t> focus = inputFocus())
      return win.internalWinId() != 0 && *focus == win.internalWinId();
  return win.isActiveWindow();
}

}  // namespace

QtHost::QtHost(Program& program, std::string_view messageTitle)
    : program_(program),
      messageTitle_(qs(messageTitle)),
      presses_(std::make_unique<XPresses>(
          [this](WId window, const Press& press) { pressedIn(window, press); })) {
  program_.setObserver(this);
}

QtHost::~QtHost() {
  if (program_.observer() == this) program_.setObserver(nullptr);
}

QWidget* QtHost::widget(int n) const {
  return n > 0 && n < Program::kMaxWindows && forms_[n] ? forms_[n]->window.get() : nullptr;
}

QWidget* QtHost::control(int n, std::string_view name) const {
  if (!widget(n)) return nullptr;
  const int i = program_.existing(n)->layout().indexOf(name);
  return i < 0 ? nullptr : forms_[n]->controls[i];
}

// The widget focus follows the window's: Qt moves it on its own when it disables the focused
// control, and the window's choice comes back with it.
void QtHost::showFocus(Form& form, const Window& w) {
  if (!w.canFocus(w.focus())) return;
  QWidget* ctrl = form.controls[w.focus()];
  if (ctrl->window()->focusWidget() == ctrl) return;
  ++syncing_;
  ctrl->setFocus(Qt::OtherFocusReason);
  --syncing_;
}

void QtHost::showText(Form& form, Window& w, int i) {
  const ControlKind kind = w.layout().controls[i].kind;
  QWidget* ctrl = form.controls[i];
  const QString text = qs(w.text(i));
  QLineEdit* placeLine = nullptr;  // a new text from the program
  switch (kind) {
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(ctrl);
      if (form.wraps[i])
        chooseFont(ctrl, kind, text, true);
      else
        fitInRow(*label, pixels(w.layout().controls[i].rect), form.rooms[i], text);
      const QString shown = form.wraps[i] ? text : elided(label->font(), text, label->width());
      if (label->text() != shown) label->setText(shown);
      return;
    }
    case ControlKind::Button: {
      auto* button = static_cast<QPushButton*>(ctrl);
      if (button->text() != text) button->setText(text);
      break;
    }
    case ControlKind::TextBox:
    case ControlKind::ComboBox: {
      auto* edit = kind == ControlKind::TextBox ? static_cast<QLineEdit*>(ctrl)
                                                : static_cast<QComboBox*>(ctrl)->lineEdit();
      // Setting the same text again would move the user's cursor; a new text shows from its start.
      if (edit->text() != text) {
        const QSignalBlocker block(ctrl);
        edit->setText(text);
        edit->setCursorPosition(0);
        placeLine = edit;
      }
      break;
    }
    case ControlKind::Picture:
      static_cast<QLabel*>(ctrl)->setPixmap(
          crisp(artPicture(w.text(i)), ctrl->devicePixelRatioF()));
      return;
  }
  const QStringList texts = textsOf(w, i);
  chooseFont(ctrl, kind, texts.join(QString()), form.wraps[i]);
  if (placeLine) centreLine(placeLine, texts);
}

void QtHost::showItems(Form& form, Window& w, int i) {
  auto* combo = static_cast<QComboBox*>(form.controls[i]);
  const std::vector<std::string>& items = w.items(i);
  const QSignalBlocker block(combo);
  int keep = 0;
  while (keep < combo->count() && keep < static_cast<int>(items.size()) &&
         combo->itemText(keep) == qs(items[keep]))
    ++keep;
  const bool changed = keep < combo->count() || keep < static_cast<int>(items.size());
  while (combo->count() > keep) combo->removeItem(combo->count() - 1);
  for (std::size_t k = keep; k < items.size(); ++k) combo->addItem(qs(items[k]));
  // Adding to an empty list selects its first item, which replaces the text: put it back.
  showText(form, w, i);
  if (changed) centreLine(combo->lineEdit(), textsOf(w, i));
}

// What a handler shows appears when the cause ends (bringForward); a hidden window goes at once.
void QtHost::shown(Window& w) {
  if (!forms_[w.number()]) build(w);
  toShow_.push_back(w.number());
}

// Shown again while it is shown: nothing to build, but a minimised window comes back, and it
// comes to the front, as a window shown the first time does, even where the program counts it
// active already (the user's click elsewhere that started the cause may not be reported yet).
void QtHost::shownAgain(Window& w) {
  if (!forms_[w.number()]) return;
  if (std::find(toShow_.begin(), toShow_.end(), w.number()) == toShow_.end())
    toShow_.push_back(w.number());
  if (!reporting_) toFront_ = w.number();
}

void QtHost::hidden(Window& w) {
  const int n = w.number();
  std::erase(toShow_, n);
  Form* form = forms_[n].get();
  if (!form) {
    if (toFront_ == n) toFront_ = 0;
    return;
  }
  qCDebug(windowLog) << "hide" << n;
  const bool hadKeyboard = hasKeyboard(*form->window);
  form->window->hide();
  // The user's window goes: the keyboard goes back to the window the user came from, as a window
  // manager would give it, and also where there is none.
  toFront_ = frontAfterHiding(n, hadKeyboard, toFront_, reported());
}

// The program made a window the active one. When the window system told it so, that is already
// true on the screen, and answering would only start another round.
void QtHost::activated(Window& w) {
  if (!reporting_) toFront_ = w.number();
}

void QtHost::settled() { bringForward(); }

// Once per cause: the windows it showed appear in the order shown, and the window it left active
// comes to the front, unless it is there already.
void QtHost::bringForward() {
  const std::vector<int> show = std::exchange(toShow_, {});
  const int front = std::exchange(toFront_, 0);
  // A window that the cause left with nothing to answer the user waits on the window it sent the
  // user to.
  for (int n : std::exchange(unanswering_, {})) {
    const Window* w = program_.existing(n);
    bool answers = false;
    for (int i = 0; w && i < w->controlCount() && !answers; ++i) answers = w->canFocus(i);
    waitsOn_[n] = waitsOn(n, answers, front, waitsOn_[n]);
  }
  for (int n : show) {
    Window* w = program_.existing(n);
    Form* form = forms_[n].get();
    if (!w || !w->shown() || !form) continue;
    showFocus(*form, *w);
    QWidget& win = *form->window;
    if (!win.isVisible()) keepOnScreen(win, frameFor(win));
    restore(win);
    // Only the window left active is activated: the window system would otherwise activate each
    // as it appears and report those activations back, late.
    win.setAttribute(Qt::WA_ShowWithoutActivating, n != front);
    qCDebug(windowLog) << "show" << n;
    win.show();
  }
  if (QWidget* win = widget(front); win && win->isVisible()) {
    // Where no window manager runs, what Qt counts active may be a window that has lost the
    // keyboard already (to a click in another window, which Qt reports later): the program is
    // the only one to give the keyboard there, and gives it.
    const bool active = win->isActiveWindow() && windowManagerRuns();
    qCDebug(windowLog) << "front" << front << (active ? "(already active)" : "");
    restore(*win);
    win->raise();
    if (!active) win->activateWindow();
  }
}

// A window manager frames a window only once it is shown: until then the frame of one already
// shown stands for it.
QMargins QtHost::frameFor(QWidget& win) const {
  win.winId();  // the window system's window, which knows the frame where it can
  QMargins frame = frameOf(win);
  for (const auto& form : forms_) {
    if (!frame.isNull()) break;
    if (form && form->window->isVisible()) frame = frameOf(*form->window);
  }
  return frame;
}

void QtHost::textChanged(Window& w, int control) {
  qCDebug(textLog).noquote()
      << QStringLiteral("Form%1.%2").arg(w.number()).arg(qs(w.layout().controls[control].name))
      << qs(w.text(control));
  if (Form* form = forms_[w.number()].get()) showText(*form, w, control);
}

void QtHost::enabledChanged(Window& w, int control) {
  if (w.enabled(control))
    waitsOn_[w.number()] = 0;
  else if (std::find(unanswering_.begin(), unanswering_.end(), w.number()) == unanswering_.end())
    unanswering_.push_back(w.number());
  Form* form = forms_[w.number()].get();
  if (!form) return;
  ++syncing_;
  form->controls[control]->setEnabled(w.enabled(control));
  --syncing_;
  if (control == w.focus()) showFocus(*form, w);
}

void QtHost::focusChanged(Window& w, int) {
  if (Form* form = forms_[w.number()].get()) showFocus(*form, w);
}

void QtHost::itemsChanged(Window& w, int control) {
  if (Form* form = forms_[w.number()].get()) showItems(*form, w, control);
}

void QtHost::messageBox(std::string_view text) {
  // The box waits for the user: what the handler has shown so far is on the screen meanwhile.
  bringForward();
  if (messageBox_)
    messageBox_(text);
  else
    showMessage(text);
}

void QtHost::showMessage(std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon, messageTitle_, qs(text), QMessageBox::Ok,
                  widget(program_.active()));
  box.setWindowModality(Qt::ApplicationModal);
  // A message is answered, not minimised or maximised; its close box answers OK.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint);
  // Read at a glance like the captions: Han from the bitmap strike where it serves.
  const QFont font = fontForText(QApplication::font(), qs(text));
  box.setFont(strikeFont(font, qs(text), box.devicePixelRatioF()).value_or(font));
  QWidget* const outer = std::exchange(box_, &box);
  const int from = program_.active();
  box.exec();
  box_ = outer;
  // A window manager gives the keyboard back to the window the box came from once the box has
  // gone; where none runs, the X server leaves it to no window, and the program gives it itself,
  // when the cause ends, unless the cause brings another window to the front.
  if (toFront_ == 0 && !windowManagerRuns()) toFront_ = from;
}

// Outside the event loop (a run driven by tests) there is no loop to leave, and an exit asked for
// then would make every later loop, a message box's among them, return at once.
void QtHost::ended() {
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

// The window system activated a window (the user clicked it, or the window manager chose it).
void QtHost::windowActivated(int n) {
  qCDebug(windowLog) << "reported" << n << "while" << program_.active() << "is active";
  std::erase(recent_, n);
  recent_.push_back(n);
  if (program_.ended() || program_.active() == n) return;
  reporting_ = true;
  program_.activate(n);
  reporting_ = false;
}

std::vector<Reported> QtHost::reported() const {
  std::vector<Reported> seen;
  seen.reserve(recent_.size());
  for (int n : recent_) {
    const Window* w = program_.existing(n);
    const QWidget* win = widget(n);
    seen.push_back({n, w && w->shown() && win && win->isVisible(), win && win->isMinimized()});
  }
  return seen;
}

// A press in a window that waits brings back the window the program waits on (bringsBack).
void QtHost::pressedIn(WId window, Press press) {
  int n = 1;
  while (n < Program::kMaxWindows && !(forms_[n] && forms_[n]->window->internalWinId() == window))
    ++n;
  QWidget* awaited = n < Program::kMaxWindows ? outOfReach(n) : nullptr;
  if (!awaited) return;
  if (press.kind == Press::Kind::Key) press.modifier = isModifierKey(press.code);
  if (bringsBack(press)) bringBack(*awaited);
}

QWidget* QtHost::outOfReach(int n) const {
  QWidget* awaited = box_;
  if (!awaited)
    if (const Window* w = program_.existing(waitsOn_[n]); w && w->shown())
      awaited = widget(w->number());
  return awaited && awaited->isMinimized() ? awaited : nullptr;
}

// At the user's next press in the program, not the moment the window is minimised: coming back
// at once would undo what the user has just asked the window manager for.
void QtHost::bringBack(QWidget& awaited) {
  qCDebug(windowLog) << "back" << awaited.windowTitle();
  // A message speaks of the window it came from, which the window manager may have minimised with
  // it.
  if (&awaited == box_ && awaited.parentWidget()) restore(*awaited.parentWidget());
  restore(awaited);
  awaited.raise();
  awaited.activateWindow();
}

void QtHost::userFocused(int n, QObject* control) {
  Form* form = forms_[n].get();
  if (syncing_ > 0 || !form || program_.ended()) return;
  const auto it = std::find(form->controls.begin(), form->controls.end(), control);
  if (it == form->controls.end()) return;
  const Window* w = program_.existing(n);
  shielded([&] { program_.focus(n, w->layout().controls[it - form->controls.begin()].name); });
}

void QtHost::userTyped(int n, int control, const QString& text) {
  Window* w = program_.existing(n);
  if (!w) return;
  const std::string typed = text.toStdString();
  // Refused (the program has ended) or failed: the widget goes back to the window's text.
  bool refused = true;
  shielded([&] { refused = !program_.type(n, w->layout().controls[control].name, typed).empty(); });
  if (refused)
    if (Form* form = forms_[n].get()) showText(*form, *w, control);
}

}  // namespace plat::qt
