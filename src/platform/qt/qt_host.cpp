#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>

#include "platform/qt/application.h"
#include "platform/qt/program_face.h"

namespace plat::qt {

namespace {

constexpr int kTwipsPerPixel = 15;
// Captions that do not fit their control shrink down to this size, and no further.
constexpr int kMinPixelSize = 8;
// How long an activation the program asked for may take to come back from the window system.
constexpr qint64 kSettleMs = 500;

QRect pixels(const Rect& r) {
  return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
          r.height / kTwipsPerPixel};
}

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool hasCaption(ControlKind k) { return k == ControlKind::Label || k == ControlKind::Button; }

// Room a button's bevel takes from its caption on each side.
constexpr int kButtonBevel = 3;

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
// that control alone, and goes back to the window's font once it fits again.
void chooseFont(QWidget* w, ControlKind kind, const QString& text, bool wrap) {
  const QFont& windowFont = w->parentWidget()->font();
  QFont font = fontForText(windowFont, text);
  if (hasCaption(kind)) {
    const int margin = kind == ControlKind::Button ? 2 * kButtonBevel : 0;
    const int flags = kind == ControlKind::Button ? Qt::TextShowMnemonic : 0;
    const QSize room(w->width() - margin, w->height());
    int px = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    while (px > kMinPixelSize && !captionFits(font, text, room, wrap, flags))
      font.setPixelSize(--px);
  }
  if (font == windowFont) {
    if (w->testAttribute(Qt::WA_SetFont)) w->setFont(QFont());
  } else if (!w->testAttribute(Qt::WA_SetFont) || font != w->font()) {
    w->setFont(font);
  }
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

// A window's top-level widget: tells the host when the user activates or closes it.
class FormWidget final : public QWidget {
 public:
  FormWidget(QtHost& host, int number) : host_(host), number_(number) {}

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
};

QtHost::QtHost(Program& program, std::string_view messageTitle)
    : program_(program), messageTitle_(qs(messageTitle)) {
  clock_.start();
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
  const QRect client = pixels(layout.client);
  win->setGeometry(client);
  win->setFixedSize(client.size());

  form->controls.resize(layout.controls.size());
  form->wraps.resize(layout.controls.size());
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
  if (!takesFocus(c)) ctrl->setFocusPolicy(Qt::NoFocus);
  ctrl->setEnabled(w.enabled(i));
  form.controls[i] = ctrl;
  if (c.kind == ControlKind::Label) {
    const int lineHeight = QFontMetrics(parent->font()).height();
    form.wraps[i] = ctrl->height() >= 2 * lineHeight;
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

// The designed order first (tabIndex), then the rest in table order; focus starts on the first.
void QtHost::setTabOrder(Form& form, const WindowLayout& layout) {
  const std::vector<int> order = layout.tabOrder();
  for (std::size_t k = 1; k < order.size(); ++k)
    QWidget::setTabOrder(form.controls[order[k - 1]], form.controls[order[k]]);
  for (int i : order) {
    if (form.controls[i]->isEnabled()) {
      form.controls[i]->setFocus();
      break;
    }
  }
}

void QtHost::showText(Form& form, Window& w, int i) {
  const ControlKind kind = w.layout().controls[i].kind;
  QWidget* ctrl = form.controls[i];
  const QString text = qs(w.text(i));
  switch (kind) {
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(ctrl);
      if (label->text() != text) label->setText(text);
      break;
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
      }
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(ctrl);
      if (combo->currentText() != text) {
        const QSignalBlocker block(combo);
        combo->setEditText(text);
        combo->lineEdit()->setCursorPosition(0);
      }
      break;
    }
    case ControlKind::Picture:
      static_cast<QLabel*>(ctrl)->setPixmap(artPicture(w.text(i)));
      return;
  }
  QString shown = text;  // a list shows its items too
  for (const std::string& item : w.items(i)) shown += qs(item);
  chooseFont(ctrl, kind, shown, form.wraps[i]);
}

void QtHost::showItems(Form& form, Window& w, int i) {
  auto* combo = static_cast<QComboBox*>(form.controls[i]);
  const std::vector<std::string>& items = w.items(i);
  const QSignalBlocker block(combo);
  int keep = 0;
  while (keep < combo->count() && keep < static_cast<int>(items.size()) &&
         combo->itemText(keep) == qs(items[keep]))
    ++keep;
  while (combo->count() > keep) combo->removeItem(combo->count() - 1);
  for (std::size_t k = keep; k < items.size(); ++k) combo->addItem(qs(items[k]));
  // Adding to an empty list selects its first item, which replaces the text: put it back.
  showText(form, w, i);
}

void QtHost::shown(Window& w) {
  Form* form = forms_[w.number()].get();
  if (!form) form = &build(w);
  form->window->show();
}

void QtHost::hidden(Window& w) {
  Form* form = forms_[w.number()].get();
  if (!form) return;
  std::erase_if(pending_, [&](const Pending& p) { return p.window == w.number(); });
  // Hiding the active window lets the window system activate another one on its own.
  if (form->window->isActiveWindow() && pending_.empty()) expectActivation(0);
  form->window->hide();
}

void QtHost::activated(Window& w) {
  Form* form = forms_[w.number()].get();
  if (!form) return;
  QWidget* win = form->window.get();
  if (!win->isActiveWindow() || !pending_.empty()) expectActivation(w.number());
  win->raise();
  win->activateWindow();
}

void QtHost::textChanged(Window& w, int control) {
  if (Form* form = forms_[w.number()].get()) showText(*form, w, control);
}

void QtHost::enabledChanged(Window& w, int control) {
  if (Form* form = forms_[w.number()].get())
    form->controls[control]->setEnabled(w.enabled(control));
}

void QtHost::itemsChanged(Window& w, int control) {
  if (Form* form = forms_[w.number()].get()) showItems(*form, w, control);
}

void QtHost::messageBox(std::string_view text) {
  if (messageBox_)
    messageBox_(text);
  else
    showMessage(text);
}

void QtHost::showMessage(std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon, messageTitle_, qs(text), QMessageBox::Ok,
                  widget(program_.active()));
  box.setWindowModality(Qt::ApplicationModal);
  box.setFont(fontForText(QApplication::font(), qs(text)));
  box.exec();
}

void QtHost::ended() { QCoreApplication::exit(0); }

void QtHost::expectActivation(int n) { pending_.push_back({n, clock_.elapsed()}); }

void QtHost::windowActivated(int n) {
  const qint64 now = clock_.elapsed();
  std::erase_if(pending_, [now](const Pending& p) { return now - p.at > kSettleMs; });
  if (!pending_.empty()) {
    const auto echo = std::find_if(pending_.begin(), pending_.end(),
                                   [n](const Pending& p) { return p.window == n; });
    if (echo != pending_.end()) pending_.erase(pending_.begin(), echo + 1);
    return;
  }
  if (!program_.ended() && program_.active() != n) program_.activate(n);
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
