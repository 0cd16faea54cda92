#pragma once
// Keys and mouse buttons pressed in the program's windows, as the X server reports them: also
// the presses that Qt drops, in a window that a modal message box blocks. Elsewhere than on X
// nothing is reported.
#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/qt/keyboard_rules.h"

namespace plat::qt {

class XPresses final : public QAbstractNativeEventFilter {
 public:
  // What was pressed: a mouse button or a key, by its X number; whether a key is a modifier is
  // left to the caller to ask (isModifierKey), where it matters.
  using Pressed = std::function<void(WId window, const Press& press)>;

  // Listens to the application's native events from here on, until destroyed (none where there
  // is no application yet); calls `pressed` for each press, the mouse wheel's among them.
  explicit XPresses(Pressed pressed);
  XPresses(const XPresses&) = delete;
  XPresses& operator=(const XPresses&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  std::uint8_t inputExtension();

  Pressed pressed_;
  int inputExtension_ = -1;  // X Input's major opcode, once asked; 0 where the server has none
};

}  // namespace plat::qt
