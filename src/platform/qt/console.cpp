#include "platform/qt/console.h"

#include <QLoggingCategory>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/qt/application.h"

namespace plat::qt {

namespace {

// Qt's own messages, off unless a rule turns them on (QT_LOGGING_RULES="growth.qt.debug=true").
Q_LOGGING_CATEGORY(qtLog, "growth.qt", QtWarningMsg)

const char* openingAs = nullptr;  // the program's name while the display is being opened

bool ownCategory(const QMessageLogContext& context) {
  return context.category && std::string_view(context.category).starts_with("growth.");
}

// Whatever Qt says describes the machine (fonts that cannot shape a script, X extensions, paths)
// or a fault a developer looks for; a user can act on none of it, so none of it is printed
// unless the developer asks. A list of the notes to drop would grow with every machine. Only a
// start that cannot go on speaks unasked, in one line.
void quietMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (ownCategory(context)) {
    std::fprintf(stderr, "%s: %s\n", context.category, message.toUtf8().constData());
    return;
  }
  if (qtLog().isDebugEnabled())
    std::fprintf(stderr, "growth.qt: %s\n", message.toUtf8().constData());
  if (type != QtFatalMsg) return;
  if (openingAs) {
    std::string_view name(openingAs);
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos)
      name.remove_prefix(slash + 1);
    std::fprintf(stderr,
                 "%.*s: this program needs a graphical desktop, and no display could be opened\n",
                 static_cast<int>(name.size()), name.data());
    std::_Exit(1);
  }
  if (!qtLog().isDebugEnabled()) std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

}  // namespace

void installQuietMessages() {
  // Registered before the handler runs: registering takes the lock under which Qt may log.
  qtLog();
  qInstallMessageHandler(quietMessage);
}

void openingDisplay(const char* program) { openingAs = program ? program : "growth-simulator"; }

void displayOpened() { openingAs = nullptr; }

}  // namespace plat::qt
