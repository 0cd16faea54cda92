#include "platform/qt/legacy_titles.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <string_view>

namespace plat::qt {

namespace {

// A legacy title of type UTF8_STRING is read by Xlib's text property functions in every locale
// and needs no table of character sets, which a compound text of Traditional Chinese would.
class LegacyTitles final : public QObject {
 public:
  explicit LegacyTitles(xcb_connection_t* connection)
      : QObject(QCoreApplication::instance()),
        connection_(connection),
        // Asked now, answered when the first window needs it: no wait at start-up.
        utf8Cookie_(xcb_intern_atom(connection, 0, kUtf8.size(), kUtf8.data())) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // Qt writes the title when it creates the window and again as the widget sets its title on
    // it, each time before the window is shown. The program's titles never change after that.
    if (event->type() == QEvent::Show && object->isWindowType())
      write(static_cast<QWindow*>(object));
    return false;
  }

 private:
  static constexpr std::string_view kUtf8 = "UTF8_STRING";

  void write(QWindow* window) {
    if (!window->handle() || !window->isTopLevel()) return;
    if (!answered_) {
      answered_ = true;
      if (xcb_intern_atom_reply_t* reply =
              xcb_intern_atom_reply(connection_, utf8Cookie_, nullptr)) {
        utf8_ = reply->atom;
        std::free(reply);
      }
    }
    if (utf8_ == XCB_ATOM_NONE) return;
    const QByteArray title = window->title().toUtf8();
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_NAME, utf8_, 8,
                        static_cast<uint32_t>(title.size()), title.constData());
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_;
  xcb_intern_atom_cookie_t utf8Cookie_;
  bool answered_ = false;
  xcb_atom_t utf8_ = XCB_ATOM_NONE;
};

}  // namespace

void keepLegacyTitlesInUtf8() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  qGuiApp->installEventFilter(new LegacyTitles(x11->connection()));
}

}  // namespace plat::qt
