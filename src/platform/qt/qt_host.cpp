#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QThread>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/qt/application.h"
#include "platform/qt/program_face.h"
#include "platform/qt/program_style.h"

namespace plat::qt {

// Every text the program writes into a window, as it reaches the window; off unless turned on
// (QT_LOGGING_RULES="growth.texts.debug=true"), for watching a run from outside.
Q_LOGGING_CATEGORY(textLog, "growth.texts", QtWarningMsg)
// The traffic with the window system: windows shown, hidden and brought to the front, and the
// activations it reports.
Q_LOGGING_CATEGORY(windowLog, "growth.windows", QtWarningMsg)

namespace {

// Captions that do not fit their control shrink down to this size, and no further.
constexpr int kMinPixelSize = 8;
constexpr int kMinStretch = 75;  // per cent of the face's width

QRect pixels(const Rect& r) {
  return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
          r.height / kTwipsPerPixel};
}

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// What a control shows: its text and, for a list, its items.
QStringList textsOf(const Window& w, int i) {
  QStringList texts = {qs(w.text(i))};
  for (const std::string& item : w.items(i)) texts += qs(item);
  return texts;
}

bool hasCaption(ControlKind k) { return k == ControlKind::Label || k == ControlKind::Button; }

bool captionFits(const QFont& font, const QString& text, QSize room, bool wrap, int flags) {
  const QFontMetrics fm(font);
  QSize size =
      wrap ? fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags | Qt::TextWordWrap, text)
                 .size()
           : fm.size(flags, text);
  // An unhinted line is a fraction of a pixel taller than its rounded height, which Qt's text
  // sizes round up; the glyphs stay well inside the rounded height.
  if (!wrap) size.setHeight(fm.height() * static_cast<int>(text.count(QLatin1Char('\n')) + 1));
  return size.width() <= room.width() && size.height() <= room.height();
}

// A control shows its text in the window's font, with the system's fonts behind it when the
// program's face lacks a character; a caption too long for its rectangle gets a smaller size on
// that control alone, then narrower glyphs, and goes back to the window's font once it fits again.
void chooseFont(QWidget* w, ControlKind kind, const QString& text, bool wrap) {
  const QFont& windowFont = w->parentWidget()->font();
  QFont font = fontForText(windowFont, text);
  if (hasCaption(kind)) {
    // A button's one-line caption is placed by its ink (see the program's style), so only the ink
    // needs the room inside the bevel, not the whole line.
    const auto* button = qobject_cast<const QPushButton*>(w);
    const QRect room = button ? captionRoom(button) : w->rect();
    const qreal ratio = w->devicePixelRatioF();
    const auto fits = [&] {
      if (button && !text.contains(QLatin1Char('\n')))
        return captionFitsByInk(font, text, room, ratio);
      return captionFits(font, text, room.size(), wrap, button ? Qt::TextShowMnemonic : 0);
    };
    int px = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    while (px > kMinPixelSize && !fits()) font.setPixelSize(--px);
    // Then narrower glyphs of that height, down to a width that still reads.
    for (int stretch = 100; stretch > kMinStretch && !fits();) font.setStretch(stretch -= 5);
  }
  if (font == windowFont) {
    if (w->testAttribute(Qt::WA_SetFont)) w->setFont(QFont());
  } else if (!w->testAttribute(Qt::WA_SetFont) || font != w->font()) {
    w->setFont(font);
  }
}

// A list's or a text box's line sits where the ink of the texts the program gives it (its text
// and, for a list, the items a user can pick) is centred in the room inside its frame: midway
// between the highest and the lowest of their ink middles. What the user types never moves it:
// a line that jumps under the cursor as a descender or a Han character is typed reads worse
// than a typed text a fraction of a pixel off the middle.
void centreLine(QLineEdit* edit, const QStringList& texts) {
  const qreal ratio = edit->devicePixelRatioF();
  std::optional<std::pair<qreal, qreal>> middles;  // highest, lowest
  for (const QString& text : texts) {
    if (text.isEmpty()) continue;
    const qreal middle = inkOf(edit->font(), text, ratio).center().y();
    middles = middles
                  ? std::pair(std::min(middles->first, middle), std::max(middles->second, middle))
                  : std::pair(middle, middle);
  }
  if (!middles) {
    edit->setTextMargins(0, 0, 0, 0);
    return;
  }
  QStyleOptionFrame option;
  option.initFrom(edit);
  const int frame = edit->hasFrame()
                        ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                        : 0;
  const QRect room = edit->rect().adjusted(frame, frame, -frame, -frame);
  const qreal baseline = room.top() + room.height() / 2.0 - (middles->first + middles->second) / 2;
  // QLineEdit centres its line in what the text margins leave, and draws its baseline one ascent,
  // rounded to the device's pixels, below the line's top: margins that leave exactly one line put
  // its top where they end.
  const qreal ascent = std::round(QFontMetricsF(edit->font()).ascent() * ratio) / ratio;
  const int top = qRound(baseline - ascent);
  const int line = QFontMetrics(edit->font()).height();
  edit->setTextMargins(0, top - room.top(), 0, room.top() + room.height() - top - line);
}

// The art is drawn pixel by pixel: on a denser screen each pixel becomes a block of whole device
// pixels, never a smoothed blur.
QPixmap crisp(const QPixmap& picture, qreal ratio) {
  if (picture.isNull() || ratio == 1) return picture;
  QPixmap scaled = picture.transformed(QTransform::fromScale(ratio, ratio), Qt::FastTransformation);
  scaled.setDevicePixelRatio(ratio);
  return scaled;
}

// A window the program shows comes back from where the user minimised it.
void restore(QWidget& win) {
  if (win.windowState() & Qt::WindowMinimized)
    win.setWindowState(win.windowState() & ~Qt::WindowMinimized);
}

// The frame's title bar is the user's handle: a window moved on to the screen lines up with the
// screen's top left edges rather than pushing its title bar off them.
int inside(int start, int length, int areaStart, int areaLength) {
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// The layouts keep this much room between their controls and the window's edges.
constexpr int kMarginTwips = 120;

// The room of a one-line label's row: from the nearest control on its left to the nearest on its
// right (or the window's margins), as wide on both sides of the label's centre. A label that
// overlaps another control has no room beyond its own box.
Rect rowRoom(const WindowLayout& layout, int i) {
  const Rect& box = layout.controls[i].rect;
  int left = kMarginTwips, right = layout.client.width - kMarginTwips;
  for (int j = 0; j < static_cast<int>(layout.controls.size()); ++j) {
    const Rect& other = layout.controls[j].rect;
    const bool sameRow = other.top < box.top + box.height && box.top < other.top + other.height;
    if (j == i || !sameRow) continue;
    if (other.left + other.width <= box.left)
      left = std::max(left, other.left + other.width);
    else if (other.left >= box.left + box.width)
      right = std::min(right, other.left);
    else
      return box;
  }
  const int centre = box.left + box.width / 2;
  const int width = std::max(box.width, 2 * std::min(centre - left, right - centre));
  return {centre - width / 2, box.top, width, box.height};
}

// A one-line text wider than its label's box takes what it needs of its row's room, centred where
// the box is, so that it keeps its regular size as long as the row has room for it; a text that
// fits keeps the box.
void fitInRow(QLabel& label, const QRect& box, const QRect& room, const QString& text) {
  const int need =
      QFontMetrics(fontForText(label.parentWidget()->font(), text)).size(0, text).width();
  QRect place = box;
  if (need > box.width()) {
    place.setWidth(std::min(need, room.width()));
    place.moveLeft(std::max(room.left(), box.left() + (box.width() - place.width()) / 2));
  }
  if (label.geometry() != place) label.setGeometry(place);
}

// Focus that the user moved: by Tab, by a click or by a mnemonic. Qt's own moves (a window
// activated, a list's popup) keep the program's choice.
bool movedByUser(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

// A one-line caption that does not fit even at the smallest size shows where it is cut, and a
// number keeps its exponent: "7.77777777777778E+15" shows as "7…E+15" (as much of the front as
// fits), never as a smaller number like "7.7777".
QString elided(const QFont& font, const QString& text, int width) {
  const QFontMetrics fm(font);
  if (fm.horizontalAdvance(text) <= width) return text;
  static const QRegularExpression exponent(QStringLiteral("^(.*[0-9])(E[+-][0-9]+)$"));
  QString head = text;
  QString tail;
  if (const QRegularExpressionMatch m = exponent.match(text); m.hasMatch()) {
    head = m.captured(1);
    tail = m.captured(2);
  }
  const QString cut = QStringLiteral("\u2026");
  while (!head.isEmpty() && fm.horizontalAdvance(head + cut + tail) > width) head.chop(1);
  // A point just before the cut would only read as a decimal that is not there.
  if (head.endsWith(QLatin1Char('.'))) head.chop(1);
  return head + cut + tail;
}

// Qt cannot carry an exception through its event loop. A handler's unforeseen fault stops that
// handler only, as an abandoned one does; the program has lowered its busy count already.
template <class F>
void shielded(F&& f) noexcept {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

// A window's top-level widget: tells the host when the user activates or closes it, or moves the
// keyboard focus among its controls.
class FormWidget final : public QWidget {
 public:
  FormWidget(QtHost& host, int number) : host_(host), number_(number) {}

  bool eventFilter(QObject* control, QEvent* e) override {
    if (e->type() == QEvent::FocusIn && movedByUser(static_cast<QFocusEvent*>(e)->reason()))
      host_.userFocused(number_, control);
    return false;
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate) shielded([&] { host_.windowActivated(number_); });
    return QWidget::event(e);
  }
  // The program decides what closing a window means (hide it, cancel an edit, end the run).
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    shielded([&] { host_.program_.close(number_); });
  }

 private:
  QtHost& host_;
  int number_;
};

struct QtHost::Form {
  std::unique_ptr<FormWidget> window;
  std::vector<QWidget*> controls;  // by control index; owned by window
  std::vector<bool> wraps;         // labels tall enough to wrap their caption
  std::vector<QRect> rooms;        // one-line labels: the width their row leaves them
};

QtHost::QtHost(Program& program, std::string_view messageTitle)
    : program_(program), messageTitle_(qs(messageTitle)) {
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

QtHost::Form& QtHost::build(Window& w) {
  const WindowLayout& layout = w.layout();
  auto form = std::make_unique<Form>();
  form->window = std::make_unique<FormWidget>(*this, w.number());
  QWidget* win = form->window.get();
  win->setObjectName(QStringLiteral("Form%1").arg(w.number()));
  win->setWindowTitle(qs(layout.title));
  // The frame offers what works: every window has a fixed size, and one whose close the program
  // ignores shows no close box. Minimising is the window manager's, and always comes back.
  Qt::WindowFlags frame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
  if (!ignoresClose(layout)) frame |= Qt::WindowCloseButtonHint;
  win->setWindowFlags(frame);
  const QRect client = pixels(layout.client);
  win->setGeometry(client);
  win->setFixedSize(client.size());

  form->controls.resize(layout.controls.size());
  form->wraps.resize(layout.controls.size());
  form->rooms.resize(layout.controls.size());
  for (int i = 0; i < w.controlCount(); ++i) addControl(*form, w, i);

  for (int i = 0; i < w.controlCount(); ++i) {
    const ControlLayout& c = layout.controls[i];
    QWidget* ctrl = form->controls[i];
    if (c.behind) ctrl->lower();
    // A list is announced, and reached by its label's mnemonic, through the label of its number.
    if (c.kind == ControlKind::ComboBox && c.name.starts_with("Combo")) {
      const std::string label = "Label" + std::string(c.name.substr(5));
      if (const int l = layout.indexOf(label);
          l >= 0 && layout.controls[l].kind == ControlKind::Label)
        static_cast<QLabel*>(form->controls[l])->setBuddy(ctrl);
    }
  }
  setTabOrder(*form, layout);

  forms_[w.number()] = std::move(form);
  return *forms_[w.number()];
}

void QtHost::addControl(Form& form, Window& w, int i) {
  const ControlLayout& c = w.layout().controls[i];
  QWidget* parent = form.window.get();
  const int n = w.number();
  QWidget* ctrl = nullptr;
  switch (c.kind) {
    case ControlKind::Label:
    case ControlKind::Picture: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      ctrl = label;
      break;
    }
    case ControlKind::TextBox: {
      auto* edit = new QLineEdit(parent);
      QObject::connect(edit, &QLineEdit::textEdited, edit,
                       [this, n, i](const QString& text) { userTyped(n, i, text); });
      ctrl = edit;
      break;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(parent);
      // Enter presses the focused button, as Space does.
      button->setAutoDefault(true);
      const std::string_view name = c.name;
      QObject::connect(button, &QPushButton::clicked, button,
                       [this, n, name] { shielded([&] { program_.click(n, name); }); });
      ctrl = button;
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      // The text is exactly what the user typed: no inline completion, nothing added on Enter.
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setCompleter(nullptr);
      QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                       [this, n, i, combo] { userTyped(n, i, combo->currentText()); });
      QObject::connect(combo, &QComboBox::textActivated, combo,
                       [this, n, i, combo] { userTyped(n, i, combo->currentText()); });
      ctrl = combo;
      break;
    }
  }
  ctrl->setObjectName(qs(c.name));
  ctrl->setAccessibleName(qs(c.name));
  ctrl->setGeometry(pixels(c.rect));
  if (takesFocus(c))
    ctrl->installEventFilter(form.window.get());
  else
    ctrl->setFocusPolicy(Qt::NoFocus);
  ctrl->setEnabled(w.enabled(i));
  form.controls[i] = ctrl;
  if (c.kind == ControlKind::Label) {
    const int lineHeight = QFontMetrics(parent->font()).height();
    form.wraps[i] = ctrl->height() >= 2 * lineHeight;
    form.rooms[i] = pixels(rowRoom(w.layout(), i));
    if (form.wraps[i]) {
      auto* label = static_cast<QLabel*>(ctrl);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
  }
  if (c.kind == ControlKind::ComboBox)
    showItems(form, w, i);
  else
    showText(form, w, i);
}

// The designed order first (tabIndex), then the rest in table order.
void QtHost::setTabOrder(Form& form, const WindowLayout& layout) {
  const std::vector<int> order = layout.tabOrder();
  for (std::size_t k = 1; k < order.size(); ++k)
    QWidget::setTabOrder(form.controls[order[k - 1]], form.controls[order[k]]);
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
      if (!form.wraps[i])
        fitInRow(*label, pixels(w.layout().controls[i].rect), form.rooms[i], text);
      chooseFont(ctrl, kind, text, form.wraps[i]);
      const QString shown = form.wraps[i] ? text : elided(label->font(), text, label->width());
      if (label->text() != shown) label->setText(shown);
      return;
    }
    case ControlKind::Button: {
      auto* button = static_cast<QPushButton*>(ctrl);
      if (button->text() != text) button->setText(text);
      break;
    }
    case ControlKind::TextBox: {
      auto* edit = static_cast<QLineEdit*>(ctrl);
      // Setting the same text again would move the user's cursor; a new text shows from its start.
      if (edit->text() != text) {
        const QSignalBlocker block(edit);
        edit->setText(text);
        edit->setCursorPosition(0);
        placeLine = edit;
      }
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(ctrl);
      if (combo->currentText() != text) {
        const QSignalBlocker block(combo);
        combo->setEditText(text);
        combo->lineEdit()->setCursorPosition(0);
        placeLine = combo->lineEdit();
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
  std::erase(toShow_, w.number());
  if (toFront_ == w.number()) toFront_ = 0;
  if (Form* form = forms_[w.number()].get()) {
    qCDebug(windowLog) << "hide" << w.number();
    form->window->hide();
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
  for (int n : show) {
    Window* w = program_.existing(n);
    Form* form = forms_[n].get();
    if (!w || !w->shown() || !form) continue;
    showFocus(*form, *w);
    QWidget& win = *form->window;
    if (!win.isVisible()) keepOnScreen(win);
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

namespace {

// The room a window's frame takes around its client area, once the window system has framed it.
QMargins frameOf(const QWidget& win) {
  const QRect client = win.geometry(), outer = win.frameGeometry();
  return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
          outer.bottom() - client.bottom()};
}

}  // namespace

// A window appears where it was designed, or where the user left it, unless part of it would lie
// beyond the screen's available area (a small screen, a large scale): then it moves just enough,
// frame and all, and keeps its size. A window manager frames a window only once it is shown: until
// then the frame of one already shown stands for it.
void QtHost::keepOnScreen(QWidget& win) const {
  win.winId();  // the window system's window, which knows the frame where it can
  QMargins frame = frameOf(win);
  for (const auto& form : forms_) {
    if (!frame.isNull()) break;
    if (form && form->window->isVisible()) frame = frameOf(*form->window);
  }
  const QRect client = win.geometry();
  QScreen* screen = QGuiApplication::screenAt(client.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect outer = client.marginsAdded(frame);
  const QPoint moved(inside(outer.left(), outer.width(), area.left(), area.width()),
                     inside(outer.top(), outer.height(), area.top(), area.height()));
  if (moved != outer.topLeft()) win.setGeometry(client.translated(moved - outer.topLeft()));
}

void QtHost::textChanged(Window& w, int control) {
  qCDebug(textLog).noquote()
      << QStringLiteral("Form%1.%2").arg(w.number()).arg(qs(w.layout().controls[control].name))
      << qs(w.text(control));
  if (Form* form = forms_[w.number()].get()) showText(*form, w, control);
}

void QtHost::enabledChanged(Window& w, int control) {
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
  box.exec();
}

// Outside the event loop (a run driven by tests) there is no loop to leave, and an exit asked for
// then would make every later loop, a message box's among them, return at once.
void QtHost::ended() {
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

// The window system activated a window (the user clicked it, or the window manager chose it).
void QtHost::windowActivated(int n) {
  qCDebug(windowLog) << "reported" << n << "while" << program_.active() << "is active";
  if (program_.ended() || program_.active() == n) return;
  reporting_ = true;
  program_.activate(n);
  reporting_ = false;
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
