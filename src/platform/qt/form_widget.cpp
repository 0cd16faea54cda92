#include "platform/qt/form_widget.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/caption_fit.h"

namespace plat::qt {

namespace {

// Focus that the user moved: by Tab, by a click or by a mnemonic. Qt's own moves (a window
// activated, a list's popup) keep the program's choice.
bool movedByUser(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

}  // namespace

// Off unless turned on, as all the traffic is: the user can do nothing about it, and the program
// goes on.
void reportFault(const std::exception_ptr& fault) noexcept {
  try {
    try {
      std::rethrow_exception(fault);
    } catch (const std::exception& e) {
      qCDebug(windowLog) << "a handler failed:" << e.what();
    } catch (...) {
      qCDebug(windowLog) << "a handler failed with an exception of no known type";
    }
  } catch (...) {
    // Saying it failed too (no memory left): the program goes on all the same.
  }
}

bool FormWidget::eventFilter(QObject* control, QEvent* e) {
  if (e->type() == QEvent::FocusIn && movedByUser(static_cast<QFocusEvent*>(e)->reason()))
    host_.userFocused(number_, control);
  return false;
}

bool FormWidget::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) shielded([&] { host_.windowActivated(number_); });
  return QWidget::event(e);
}

// The program decides what closing a window means (hide it, cancel an edit, end the run).
void FormWidget::closeEvent(QCloseEvent* e) {
  e->ignore();
  shielded([&] { host_.program_.close(number_); });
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

}  // namespace plat::qt
