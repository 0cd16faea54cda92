// The seeded monkey through Qt, offscreen: the same random actions as the headless monkey, but
// delivered as real mouse and key events to the windows' widgets, sometimes with the event loop
// run between them and sometimes back to back. After each settled step every widget must show its
// window's text, Enabled flag and visibility, and the event loop must come to rest: a count of
// events fails the run on a livelock, a watchdog on a step that never returns. Usage:
// qt_monkey [ACTIONS [SEED]] (or MONKEY_ACTIONS, MONKEY_SEED). It runs offscreen by itself, with
// or without a display; QT_QPA_PLATFORM (or -platform) names another platform to run it on.
// MONKEY_PLANT names a fault to make in the widgets on purpose, behind the program's back, for a
// test that the monkey says no: "text" blanks a label, "enabled" turns a control's widget the
// other way, "shown" hides a window's widget; that run must fail.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "app/forms.h"
#include "app/start_window.h"
#include "arguments.h"
#include "monkey.h"
#include "platform/qt/application.h"
#include "platform/qt/console.h"
#include "platform/qt/qt_host.h"
#include "widget_checks.h"

namespace {

using plat::ControlKind;

constexpr long kDefaultActions = 20000;
// Events the loop may take to settle after one action; far more is the loop feeding itself.
constexpr long kLivelockEvents = 20000;
// A step that has not ended after this long is stuck inside the event loop.
constexpr int kStuckSeconds = 20;

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Counts the events the application delivers. A loop that feeds itself may never return from
// one call to processEvents: past the limit, the count reports the livelock itself.
class EventCount final : public QObject {
 public:
  long count = 0;
  long limit = std::numeric_limits<long>::max();
  std::function<void()> livelock;
  bool eventFilter(QObject*, QEvent*) override {
    if (++count > limit && livelock) livelock();
    return false;
  }
};

struct Run {
  std::unique_ptr<plat::Program> program = app::newProgram();
  plat::qt::QtHost host{*program, app::kProgramTitle};
  std::vector<std::string> messages;
  Run() {
    host.setMessageBoxHook([this](std::string_view text) { messages.emplace_back(text); });
    program->setRecordMessages(false);
    program->start();
  }
};

std::string describe(const monkey::Action& a) { return monkey::scenarioLine(a); }

class QtMonkey {
 public:
  QtMonkey(std::uint64_t seed, long count, std::string plant)
      : seed_(seed), count_(count), generator_(seed), plant_(std::move(plant)) {
    qApp->installEventFilter(&events_);
    events_.livelock = [this] {
      failure_ = "livelock: the event loop does not come to rest (more than " +
                 std::to_string(kLivelockEvents) + " events after one action)";
      printFailure();
      std::fflush(stdout);
      std::_Exit(1);
    };
  }
  ~QtMonkey() { qApp->removeEventFilter(&events_); }

  // Returns whether every step held.
  bool run(std::atomic<long>& progress) {
    std::mt19937_64 rng(seed_ ^ 0x2545f4914f6cdd1dULL);
    launch();
    std::vector<monkey::Action> batch;
    for (long done = 0; done < count_;) {
      if (run_->program->ended()) launch();
      batch.clear();
      generator_.next(*run_->program, batch);
      for (const monkey::Action& a : batch) {
        ++done;
        progress.store(done);
        std::bitset<plat::Program::kMaxWindows> before = shownWindows();
        recent_.push_back(describe(a));
        if (recent_.size() > 40) recent_.pop_front();
        deliver(a, rng);
        // Three steps in ten go back to back, without the event loop in between.
        const bool settled = rng() % 10 >= 3;
        if (settled) settle();
        generator_.learn(a, shownWindows() & ~before, run_->program->ended());
        if (settled && !plant_.empty() && !planted_) planted_ = plantFault();
        if (!messagesHold() || (settled && !widgetsHold())) return false;
        if (run_->program->ended()) break;
      }
    }
    settle();
    return widgetsHold();
  }

  void printFailure() const {
    std::printf("qt monkey: FAIL with seed %llu: %s\nqt monkey: the last actions, oldest first:\n",
                static_cast<unsigned long long>(seed_), failure_.c_str());
    for (const std::string& line : recent_) std::printf("  %s\n", line.c_str());
  }
  long launches() const { return launches_; }

 private:
  void launch() {
    run_.reset();
    run_ = std::make_unique<Run>();
    ++launches_;
    recent_.clear();
    recent_.push_back("launch");
    settle();
  }

  std::bitset<plat::Program::kMaxWindows> shownWindows() const {
    std::bitset<plat::Program::kMaxWindows> shown;
    for (int n = 1; n < plat::Program::kMaxWindows; ++n)
      if (const plat::Window* w = run_->program->existing(n); w && w->shown())
        shown.set(static_cast<std::size_t>(n));
    return shown;
  }

  // The centre of a control, in its window: a click there reaches whatever lies on top.
  QPoint centre(int n, const std::string& control) const {
    const plat::WindowLayout& layout = run_->program->existing(n)->layout();
    const int i = layout.indexOf(control);
    if (i < 0) return {-1, -1};
    const plat::Rect& r = layout.controls[static_cast<std::size_t>(i)].rect;
    return {(r.left + r.width / 2) / plat::kTwipsPerPixel,
            (r.top + r.height / 2) / plat::kTwipsPerPixel};
  }

  // The widget of a window the user can see, or nullptr.
  QWidget* visibleWindow(int n) const {
    QWidget* w = run_->host.widget(n);
    return w && w->isVisible() ? w : nullptr;
  }

  void clickAt(QWidget* window, QPoint at) {
    QWidget* target = window->childAt(at);
    if (!target) target = window;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, at));
  }

  // One key event a character, as a keyboard or an input method sends them: printable ASCII
  // with its key, anything else with its text alone.
  static void typeText(QWidget* w, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      QString one(text[i]);
      if (text[i].isHighSurrogate() && i + 1 < text.size()) one += text[++i];
      const char16_t c = one[0].unicode();
      if (one.size() == 1 && c > 0x20 && c < 0x7f)
        QTest::keyClick(w, static_cast<char>(c));
      else
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, one, Qt::NoModifier);
    }
  }

  void deliver(const monkey::Action& a, std::mt19937_64& rng) {
    QWidget* window = visibleWindow(a.form);
    if (!window) return;  // no user reaches a window that is not on the screen
    switch (a.kind) {
      case monkey::Kind::Click: {
        const QPoint at = centre(a.form, a.control);
        if (at.x() >= 0) clickAt(window, at);
        // Now and then the keyboard instead: Space or Enter on whatever holds the focus.
        if (rng() % 8 == 0)
          if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, rng() % 2 ? Qt::Key_Space : Qt::Key_Return);
        break;
      }
      case monkey::Kind::Type:
      case monkey::Kind::Pick: {
        const QPoint at = centre(a.form, a.control);
        if (at.x() < 0) break;
        clickAt(window, at);
        QWidget* focus = QApplication::focusWidget();
        if (!focus) break;
        if (a.kind == monkey::Kind::Pick) {
          QTest::keyClick(focus, rng() % 2 ? Qt::Key_Down : Qt::Key_Up);
        } else {
          QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
          typeText(focus, qs(a.text));
          if (rng() % 4 == 0) QTest::keyClick(focus, Qt::Key_Backspace);
          if (rng() % 4 == 0) QTest::keyClick(focus, Qt::Key_Tab);
        }
        break;
      }
      case monkey::Kind::Activate:
        window->activateWindow();
        break;
      case monkey::Kind::Close:
        window->close();
        break;
    }
  }

  // Runs the event loop until it rests. A loop that never rests does not come back here: past
  // kLivelockEvents the event count ends the run, and a single call that never returns is the
  // watchdog's.
  void settle() {
    events_.limit = events_.count + kLivelockEvents;
    long last = -1;
    while (events_.count != last) {
      last = events_.count;
      QApplication::processEvents();
    }
    events_.limit = std::numeric_limits<long>::max();
  }

  bool messagesHold() {
    for (const std::string& m : run_->messages)
      if (!monkey::programMessage(m)) {
        failure_ = "a message box that is not the program's own text: \"" + m + "\"";
        return false;
      }
    run_->messages.clear();
    return true;
  }

  // Every widget shows its window's text, Enabled flag and visibility.
  bool widgetsHold() {
    plat::Program& p = *run_->program;
    for (int n = 1; n < plat::Program::kMaxWindows; ++n) {
      const plat::Window* w = p.existing(n);
      QWidget* top = run_->host.widget(n);
      if (!w || !top) continue;
      const std::string form = "Form" + std::to_string(n);
      if (auto why = widget_checks::windowDiffers(form, w->shown(), top->isVisible()))
        return fail(*why);
      for (int i = 0; i < w->controlCount(); ++i) {
        const plat::ControlLayout& c = w->layout().controls[static_cast<std::size_t>(i)];
        QWidget* widget = run_->host.control(n, c.name);
        const std::string name = form + "." + std::string(c.name);
        if (!widget) return fail(name + " has no widget");
        std::optional<QString> shown;
        switch (c.kind) {
          case ControlKind::Label:
            shown = static_cast<QLabel*>(widget)->text();
            break;
          case ControlKind::Button:
            shown = static_cast<QPushButton*>(widget)->text();
            break;
          case ControlKind::TextBox:
            shown = static_cast<QLineEdit*>(widget)->text();
            break;
          case ControlKind::ComboBox:
            shown = static_cast<QComboBox*>(widget)->currentText();
            break;
          case ControlKind::Picture:
            break;
        }
        if (auto why = widget_checks::controlDiffers(name, w->enabled(i), w->text(i),
                                                     widget->isEnabled(), shown))
          return fail(*why);
      }
    }
    return true;
  }

  // Makes the planted fault in the first shown window's widgets that can hold it; the check that
  // follows must find it. Returns whether there was a widget to make it in.
  bool plantFault() {
    const plat::Program& p = *run_->program;
    for (int n = 1; n < plat::Program::kMaxWindows; ++n) {
      const plat::Window* w = p.existing(n);
      QWidget* top = run_->host.widget(n);
      if (!w || !top || !w->shown() || !top->isVisible()) continue;
      if (plant_ == "shown") {
        top->hide();
        return true;
      }
      for (int i = 0; i < w->controlCount(); ++i) {
        const plat::ControlLayout& c = w->layout().controls[static_cast<std::size_t>(i)];
        QWidget* widget = run_->host.control(n, c.name);
        if (!widget) continue;
        if (plant_ == "enabled") {
          widget->setEnabled(!widget->isEnabled());
          return true;
        }
        if (plant_ == "text" && c.kind == ControlKind::Label && !w->text(i).empty()) {
          static_cast<QLabel*>(widget)->clear();
          return true;
        }
      }
    }
    return false;
  }

  bool fail(std::string what) {
    failure_ = std::move(what);
    return false;
  }

  std::uint64_t seed_;
  long count_;
  monkey::Generator generator_;
  EventCount events_;
  std::unique_ptr<Run> run_;
  std::deque<std::string> recent_;
  std::string failure_;
  long launches_ = 0;
  std::string plant_;  // empty: none
  bool planted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  plat::qt::installQuietMessages();
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  plat::qt::setUpApplication();
  // QApplication has taken its own options out of argv by now.
  const std::optional<monkey::Arguments> arguments =
      monkey::readArguments(argc, argv, kDefaultActions);
  const std::string plant = qEnvironmentVariable("MONKEY_PLANT").toStdString();
  if (!arguments || !(plant.empty() || plant == "text" || plant == "enabled" || plant == "shown")) {
    std::fprintf(stderr,
                 "usage: qt_monkey [ACTIONS [SEED]]\n"
                 "MONKEY_PLANT, where set: text, enabled or shown\n");
    return 2;
  }
  if (!plant.empty())
    std::printf("qt monkey: with a fault planted on purpose: %s\n", plant.c_str());
  const long actions = arguments->actions;
  const std::uint64_t seed = arguments->seed ? *arguments->seed : std::random_device{}();

  // The watchdog: a step stuck inside the event loop ends the run with the seed.
  std::atomic<long> progress{0};
  std::atomic<bool> finished{false};
  std::thread watchdog([&] {
    long seen = -1;
    auto since = std::chrono::steady_clock::now();
    while (!finished.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (progress.load() != seen) {
        seen = progress.load();
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(kStuckSeconds)) {
        std::printf("qt monkey: FAIL with seed %llu: action %ld did not return within %d s\n",
                    static_cast<unsigned long long>(seed), seen, kStuckSeconds);
        std::fflush(stdout);
        std::_Exit(1);
      }
    }
  });

  QElapsedTimer clock;
  clock.start();
  bool ok = false;
  long launches = 0;
  {
    QtMonkey monkey(seed, actions, plant);
    ok = monkey.run(progress);
    launches = monkey.launches();
    if (!ok) monkey.printFailure();
  }
  finished.store(true);
  watchdog.join();
  std::printf("qt monkey: seed %llu, %ld actions, %ld launches in %.2f s: %s\n",
              static_cast<unsigned long long>(seed), progress.load(), launches,
              static_cast<double>(clock.elapsed()) / 1000, ok ? "passed" : "FAILED");
  return ok ? 0 : 1;
}
