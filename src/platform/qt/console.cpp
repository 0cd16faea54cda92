#include "platform/qt/console.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace plat::qt {

namespace {

// Qt's own messages, off unless a rule turns them on (QT_LOGGING_RULES="growth.qt.debug=true").
Q_LOGGING_CATEGORY(qtLog, "growth.qt", QtWarningMsg)

// The name that heads the lines the program says itself (argv[0]), set before Qt starts.
const char* programName = "growth-simulator";
std::atomic<bool> opening = false;  // the display is being opened

bool ownCategory(const QMessageLogContext& context) {
  return context.category && std::string_view(context.category).starts_with("growth.");
}

// One line under the program's name, and the end of the process with status 1. Nothing after it
// runs: no exit handler, nor Xlib's own report of the broken connection.
[[noreturn]] void endSaying(const char* sentence) {
  std::string_view name(programName);
  if (const auto slash = name.rfind('/'); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), sentence);
  std::_Exit(1);
}

// Whether the X server the program shows its windows on has gone away. Qt 6.4 says so with a
// warning of the default category ("The X11 connection broke (error 1). ...") and then calls
// exit(1); its handler of Xlib's I/O errors warns in other words ("The X11 connection broke:
// ...") before Xlib prints its own report and exits. Neither category nor wording marks these
// warnings, so the connection itself is asked: once broken, it stays broken, and the next
// message of Qt's is taken as the last. Other platforms (offscreen in the tests) have no X
// connection and never lose it here.
bool displayLost() {
#if QT_CONFIG(xcb)
  // Before the platform is up and after it is gone, Qt gives no interface.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  return connection && xcb_connection_has_error(connection);
#else
  return false;
#endif
}

// Whatever Qt says describes the machine (fonts that cannot shape a script, X extensions, paths)
// or a fault a developer looks for; a user can act on none of it, so none of it is printed
// unless the developer asks. A list of the notes to drop would grow with every machine. Only a
// run that cannot go on speaks unasked, in one line.
void quietMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (ownCategory(context)) {
    std::fprintf(stderr, "%s: %s\n", context.category, message.toUtf8().constData());
    return;
  }
  if (qtLog().isDebugEnabled())
    std::fprintf(stderr, "growth.qt: %s\n", message.toUtf8().constData());
  if (!opening && displayLost()) endSaying("the connection to the display was lost");
  if (type != QtFatalMsg) return;
  if (opening) endSaying("this program needs a graphical desktop, and no display could be opened");
  if (!qtLog().isDebugEnabled()) std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

}  // namespace

void installQuietMessages() {
  // Registered before the handler runs: registering takes the lock under which Qt may log.
  qtLog();
  qInstallMessageHandler(quietMessage);
}

void openingDisplay(const char* program) {
  if (program) programName = program;
  opening = true;
}

void displayOpened() { opening = false; }

}  // namespace plat::qt
