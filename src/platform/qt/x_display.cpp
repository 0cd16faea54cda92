#include "platform/qt/x_display.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace plat::qt {

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// The window that the property `atom` of `window` names, if it names one.
std::optional<xcb_window_t> windowIn(xcb_connection_t* x, xcb_window_t window, xcb_atom_t atom) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x, xcb_get_property(x, 0, window, atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
      xcb_get_property_value_length(reply.get()) < 4)
    return std::nullopt;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

}  // namespace

xcb_connection_t* xConnection() {
#if QT_CONFIG(xcb)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
#else
  return nullptr;
#endif
}

// A window manager names a window of its own on the root window, and that window names itself
// (the EWMH's _NET_SUPPORTING_WM_CHECK): a name left by a window manager that has gone names a
// window that is gone too. Asked each time: a window manager may come or go while the program
// runs.
bool windowManagerRuns() {
  xcb_connection_t* x = xConnection();
  if (!x) return false;
  static constexpr std::string_view kCheck = "_NET_SUPPORTING_WM_CHECK";
  const Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, kCheck.size(), kCheck.data()), nullptr));
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(x)); roots.rem;
       xcb_screen_next(&roots)) {
    const auto named = windowIn(x, roots.data->root, atom->atom);
    if (named && windowIn(x, *named, atom->atom) == named) return true;
  }
  return false;
}

std::optional<std::uint32_t> inputFocus() {
  xcb_connection_t* x = xConnection();
  if (!x) return std::nullopt;
  const Reply<xcb_get_input_focus_reply_t> focus(
      xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
  if (!focus) return std::nullopt;
  return focus->focus;
}

bool isModifierKey(std::uint8_t code) {
  xcb_connection_t* x = xConnection();
  if (!code || !x) return false;
  const Reply<xcb_get_modifier_mapping_reply_t> map(
      xcb_get_modifier_mapping_reply(x, xcb_get_modifier_mapping(x), nullptr));
  if (!map) return false;
  const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(map.get());
  const xcb_keycode_t* end = keys + xcb_get_modifier_mapping_keycodes_length(map.get());
  return std::find(keys, end, code) != end;
}

}  // namespace plat::qt
