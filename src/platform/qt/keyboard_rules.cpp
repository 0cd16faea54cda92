/*
 * Pure decisions over window numbers and reports; nothing here keeps state, so each result depends
 * only on the arguments.
 */
#include "platform/qt/keyboard_rules.h"

namespace plat::qt {

int cameFrom(int leaving, std::span<const Reported> recent) {
  // Walks newest first, so the latest qualifying report wins; 0 when none qualifies.
  for (auto it = recent.rbegin(); it != recent.rend(); ++it)
    if (it->number != leaving && it->shown && !it->minimised) return it->number;
  return 0;
}

int frontAfterHiding(int hidden, bool hadKeyboard, int front, std::span<const Reported> recent) {
  // The hidden window cannot stay in front, so it counts as none.
  if (front == hidden) front = 0;
  if (hadKeyboard && front == 0) return cameFrom(hidden, recent);
  return front;
}

int waitsOn(int n, bool answers, int front, int before) {
  return !answers && front != n ? front : before;
}

bool bringsBack(const Press& press) {
  if (press.kind == Press::Kind::Button) return press.code < 4 || press.code > 7;
  return !press.modifier;
}

}  // namespace plat::qt
