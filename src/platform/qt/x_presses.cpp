/*
 * Watches Qt's native X events before Qt handles them. Key presses, core button presses and X
 * Input 2 button presses each go to the callback with the event's window and the key's or button's
 * X number. The filter returns false every time, so Qt still handles each event. X Input's major
 * opcode is asked of the server on the first generic event and kept.
 */
#include "platform/qt/x_presses.h"

#include <X11/extensions/XI2.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/qt/x_display.h"

namespace plat::qt {

namespace {

// The head of an X Input 2 device event (xXIDeviceEvent in the protocol's XI2proto.h), which Qt
// receives the mouse's buttons by.
struct DeviceEvent {
  std::uint8_t type;  // XCB_GE_GENERIC
  std::uint8_t extension;
  std::uint16_t sequence;
  std::uint32_t length;
  std::uint16_t evtype;
  std::uint16_t deviceid;
  std::uint32_t time;
  std::uint32_t detail;  // the button
  std::uint32_t root;
  std::uint32_t event;  // the window
  std::uint32_t child;
};
// The cast of a generic event to this head holds only while these eleven fields fill the
// protocol's 32 bytes with no padding.
static_assert(sizeof(DeviceEvent) == 32);

}  // namespace

XPresses::XPresses(Pressed pressed) : pressed_(std::move(pressed)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
}

bool XPresses::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* e = static_cast<const xcb_generic_event_t*>(message);
  // The high bit of response_type marks an event that another client sent; masking it reports
  // those presses too.
  switch (e->response_type & 0x7f) {
    case XCB_KEY_PRESS: {
      const auto* key = static_cast<const xcb_key_press_event_t*>(message);
      pressed_(key->event, Press{Press::Kind::Key, key->detail});
      break;
    }
    case XCB_BUTTON_PRESS: {  // where the server offers Qt no X Input 2
      const auto* press = static_cast<const xcb_button_press_event_t*>(message);
      pressed_(press->event, Press{Press::Kind::Button, press->detail});
      break;
    }
    case XCB_GE_GENERIC: {
      const auto* press = static_cast<const DeviceEvent*>(message);
      // Generic events of every extension share XCB_GE_GENERIC, so the extension byte must be X
      // Input's opcode.
      if (press->evtype == XI_ButtonPress && press->extension == inputExtension())
        pressed_(press->event, Press{Press::Kind::Button, press->detail});
      break;
    }
  }
  return false;
}

std::uint8_t XPresses::inputExtension() {
  if (inputExtension_ < 0) {
    // Set before asking, so a failed or absent query is not repeated on later events.
    inputExtension_ = 0;
    static constexpr std::string_view kName = "XInputExtension";
    if (xcb_connection_t* x = xConnection())
      if (xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
              x, xcb_query_extension(x, kName.size(), kName.data()), nullptr)) {
        if (reply->present) inputExtension_ = reply->major_opcode;
        std::free(reply);
      }
  }
  return static_cast<std::uint8_t>(inputExtension_);
}

}  // namespace plat::qt
