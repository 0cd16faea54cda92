// The console in use: what Qt says about the machine never reaches it. Texts in scripts that no
// font of the program or the system can shape, typed into the address box and a growth list,
// make Qt note each font it tried. And what does reach it, in a fresh process of these tests:
// Qt's notes when a developer turns growth.qt on, and a fatal message after start-up.
#include "platform/qt/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "session.h"

namespace {

using plat::ControlKind;
using plat::ControlLayout;

// Syriac, Thaana, Devanagari and Khmer.
const QString kUnshapedText = QString::fromUtf8("ܫܠܡܐ ދިވެހި हिन्दी ខ្មែរ");

Q_LOGGING_CATEGORY(machineNote, "qt.text.font.db")

// Counts what Qt says on its way to the program's handler, and holds what reaches stderr.
class ConsoleWatch {
 public:
  ConsoleWatch() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    if (file_.open()) dup2(file_.handle(), STDERR_FILENO);
    quiet_ = qInstallMessageHandler(count);
  }
  ~ConsoleWatch() { finish(); }
  // What the run printed; the console is stderr again.
  QByteArray finish() {
    if (saved_ < 0) return printed_;
    qInstallMessageHandler(quiet_);
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    file_.seek(0);
    printed_ = file_.readAll();
    return printed_;
  }
  static inline int said = 0;

 private:
  static void count(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    ++said;
    quiet_(type, context, message);
  }
  static inline QtMessageHandler quiet_ = nullptr;
  QTemporaryFile file_;
  int saved_ = -1;
  QByteArray printed_;
};

TEST(Console, StaysSilentWhileTheUserTypesTextNoFontShapes) {
  Session run;
  run.program->show(9);
  QApplication::processEvents();
  const std::vector<ControlLayout>& controls = app::formLayout(9)->controls;
  const auto list = std::find_if(controls.begin(), controls.end(), [](const ControlLayout& c) {
    return c.kind == ControlKind::ComboBox;
  });
  ASSERT_NE(list, controls.end());
  auto* address = run.get<QLineEdit>(58, "Text1");
  auto* combo = run.get<QComboBox>(9, list->name);
  ASSERT_TRUE(address && combo && combo->lineEdit());

  ConsoleWatch console;
  ConsoleWatch::said = 0;
  for (QLineEdit* edit : {address, combo->lineEdit()}) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : kUnshapedText)  // keys that carry a text, as a keyboard layout gives
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QApplication::processEvents();
    edit->window()->grab();  // painted, so shaped
    EXPECT_EQ(edit->text(), kUnshapedText);
  }
  // A note of Qt's own, whatever fonts this machine has.
  qCWarning(machineNote) << "OpenType support missing for \"Any\", script 9";
  EXPECT_GE(ConsoleWatch::said, 1);
  EXPECT_EQ(console.finish().toStdString(), "");
  EXPECT_EQ(run.program->form(58).text("Text1"), kUnshapedText.toStdString());
}

// Each case runs in a new process of this test program (gtest's "threadsafe" death test style
// starts it afresh), so its QApplication reads QT_LOGGING_RULES from the environment the case
// sets, with the program's console installed by main(). The child says one thing of Qt's after
// start-up (displayOpened()); the test checks how the child ends and what it printed.
TEST(ConsoleDeathTest, QtMessagesAfterStartUp) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::function<bool(int)> aborts = testing::KilledBySignal(SIGABRT);
  const std::function<bool(int)> goesOn = testing::ExitedWithCode(0);
  struct Case {
    const char* rules;
    bool fatal;
    std::function<bool(int)> ends;
    // A POSIX extended regex over the child's whole stderr. With growth.qt on, what Qt notes
    // about the machine while it starts (a missing runtime directory, say) comes first.
    const char* printed;
  };
  const Case cases[] = {
      // Qt's notes, under the program's category, when the developer turns it on.
      {"growth.qt.debug=true", false, goesOn, "(^|\n)growth\\.qt: note\n$"},
      // A fatal message, as it is and alone; then the abort.
      {"growth.qt.debug=false", true, aborts, "^fatal\n$"},
      // With growth.qt on, a fatal message is printed once, under the category.
      {"growth.qt.debug=true", true, aborts, "(^|\n)growth\\.qt: fatal\n$"},
  };
  const QByteArray saved = qgetenv("QT_LOGGING_RULES");
  const bool hadRules = qEnvironmentVariableIsSet("QT_LOGGING_RULES");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rules) + (c.fatal ? ", fatal" : ", warning"));
    qputenv("QT_LOGGING_RULES", c.rules);
    EXPECT_EXIT(
        {
          plat::qt::openingDisplay("growth-simulator");
          plat::qt::displayOpened();
          if (c.fatal) qFatal("fatal");
          qCWarning(machineNote, "note");
          std::fflush(stderr);
          std::_Exit(0);
        },
        c.ends, c.printed);
  }
  if (hadRules)
    qputenv("QT_LOGGING_RULES", saved);
  else
    qunsetenv("QT_LOGGING_RULES");
}

}  // namespace
