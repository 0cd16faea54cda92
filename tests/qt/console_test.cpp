// The console in use: what Qt says about the machine never reaches it. Texts in scripts that no
// font of the program or the system can shape, typed into the address box and a growth list,
// make Qt note each font it tried.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <cstdio>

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

}  // namespace
