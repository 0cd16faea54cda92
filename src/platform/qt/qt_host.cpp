#include "platform/qt/qt_host.h"

#include <X11/extensions/XI2.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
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
#include <cstdlib>
#include <utility>

#include "platform/qt/application.h"
#include "platform/qt/caption_fit.h"
#include "platform/qt/form_widget.h"
#include "platform/qt/placement.h"
#include "platform/qt/program_face.h"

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

xcb_connection_t* xConnection() {
#if QT_CONFIG(xcb)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
#else
  return nullptr;
#endif
}

// A modifier pressed alone (the Alt of Alt+Tab) is meant for the window manager more often than
// for the window.
bool isModifier(xcb_keycode_t key) {
  xcb_connection_t* x = xConnection();
  if (!x) return false;
  xcb_get_modifier_mapping_reply_t* map =
      xcb_get_modifier_mapping_reply(x, xcb_get_modifier_mapping(x), nullptr);
  if (!map) return false;
  const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(map);
  const xcb_keycode_t* end = keys + xcb_get_modifier_mapping_keycodes_length(map);
  const bool found = std::find(keys, end, key) != end;
  std::free(map);
  return found;
}

// The head of an X Input 2 device event (xXIDeviceEvent in the protocol's XI2proto.h), which Qt
// receives the mouse's buttons by.
struct DeviceEvent {
  std::uint8_t type;  // XCB_GE_GENERIC
  std::uint8_t extension;
  std::uint16_t sequence;
  std::uint32_t length;
  std::uint16_t evtype;
  std::uint16_t deviceid;
  std::uint32_t time;
  std::uint32_t detail;  // the button
  std::uint32_t root;
  std::uint32_t event;  // the window
  std::uint32_t child;
};
static_assert(sizeof(DeviceEvent) == 32);

}  // namespace

// A key or a mouse button pressed in one of the program's windows, as the X server reports it:
// also where Qt drops the press, in a window that a modal message box blocks. Such a press
// brings back the window the program waits on (outOfReach).
class QtHost::Presses final : public QAbstractNativeEventFilter {
 public:
  explicit Presses(QtHost& host) : host_(host) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    switch (e->response_type & 0x7f) {
      case XCB_KEY_PRESS: {
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        pressed(key->event, key->detail);
        break;
      }
      case XCB_BUTTON_PRESS: {  // where the server offers Qt no X Input 2
        const auto* press = static_cast<const xcb_button_press_event_t*>(message);
        if (!isWheel(press->detail)) pressed(press->event, 0);
        break;
      }
      case XCB_GE_GENERIC: {
        const auto* press = static_cast<const DeviceEvent*>(message);
        if (press->evtype == XI_ButtonPress && !isWheel(press->detail) &&
            press->extension == inputExtension())
          pressed(press->event, 0);
        break;
      }
    }
    return false;
  }

 private:
  static bool isWheel(std::uint32_t button) { return button >= 4 && button <= 7; }

  // The program's window that `window` is, or 0.
  int windowWithId(xcb_window_t window) const {
    for (int n = 1; n < Program::kMaxWindows; ++n)
      if (host_.forms_[n] && host_.forms_[n]->window->internalWinId() == window) return n;
    return 0;
  }

  // key: the key's code, 0 for a mouse button.
  void pressed(xcb_window_t window, xcb_keycode_t key) {
    const int n = windowWithId(window);
    QWidget* awaited = n ? host_.outOfReach(n) : nullptr;
    if (awaited && !(key && isModifier(key))) host_.bringBack(*awaited);
  }

  // The major opcode of X Input, asked once; 0 where the server has none.
  std::uint8_t inputExtension() {
    if (inputExtension_ < 0) {
      inputExtension_ = 0;
      static constexpr std::string_view kName = "XInputExtension";
      if (xcb_connection_t* x = xConnection())
        if (xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
                x, xcb_query_extension(x, kName.size(), kName.data()), nullptr)) {
          if (reply->present) inputExtension_ = reply->major_opcode;
          std::free(reply);
        }
    }
    return static_cast<std::uint8_t>(inputExtension_);
  }

  QtHost& host_;
  int inputExtension_ = -1;
};

QtHost::QtHost(Program& program, std::string_view messageTitle)
    : program_(program),
      messageTitle_(qs(messageTitle)),
      presses_(std::make_unique<Presses>(*this)) {
  program_.setObserver(this);
  if (QCoreApplication* app = QCoreApplication::instance())
    app->installNativeEventFilter(presses_.get());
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

// Shown again while it is shown: nothing to build, but a minimised window comes back.
void QtHost::shownAgain(Window& w) {
  if (forms_[w.number()] && std::find(toShow_.begin(), toShow_.end(), w.number()) == toShow_.end())
    toShow_.push_back(w.number());
}

void QtHost::hidden(Window& w) {
  const int n = w.number();
  std::erase(toShow_, n);
  if (toFront_ == n) toFront_ = 0;
  if (Form* form = forms_[n].get()) {
    qCDebug(windowLog) << "hide" << n;
    const bool wasActive = form->window->isActiveWindow();
    form->window->hide();
    // The user's window goes: the keyboard goes back to the window the user came from, as a
    // window manager would give it, and also where there is none. A window that the cause
    // brings to the front instead takes it.
    if (wasActive && toFront_ == 0) toFront_ = cameFrom(n);
  }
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
    if (!answers && front != n) waitsOn_[n] = front;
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
    qCDebug(windowLog) << "front" << front << (win->isActiveWindow() ? "(already active)" : "");
    restore(*win);
    win->raise();
    if (!win->isActiveWindow()) win->activateWindow();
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
  box.setFont(fontForText(QApplication::font(), qs(text)));
  QWidget* const outer = std::exchange(box_, &box);
  box.exec();
  box_ = outer;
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

int QtHost::cameFrom(int n) const {
  for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) {
    const Window* w = program_.existing(*it);
    const QWidget* win = widget(*it);
    if (*it != n && w && w->shown() && win && win->isVisible() && !win->isMinimized()) return *it;
  }
  return 0;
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
