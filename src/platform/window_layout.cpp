#include "platform/window_layout.h"

#include <algorithm>

namespace plat {

int WindowLayout::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].name == name) return static_cast<int>(i);
  return -1;
}

void stayOpen(Program&, Window&) {}

bool takesFocus(const ControlLayout& c) {
  return !c.behind && (c.kind == ControlKind::TextBox || c.kind == ControlKind::Button ||
                       c.kind == ControlKind::ComboBox);
}

std::vector<int> WindowLayout::tabOrder() const {
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(controls.size()); ++i)
    if (takesFocus(controls[i])) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int ta = controls[a].tabIndex, tb = controls[b].tabIndex;
    if ((ta < 0) != (tb < 0)) return tb < 0;
    return ta >= 0 && ta < tb;
  });
  return order;
}

Rect rowRoom(const WindowLayout& layout, int i) {
  const Rect& box = layout.controls[i].rect;
  int left = kRowMarginTwips, right = layout.client.width - kRowMarginTwips;
  for (int j = 0; j < static_cast<int>(layout.controls.size()); ++j) {
    const Rect& other = layout.controls[j].rect;
    const bool sameRow = other.top < box.top + box.height && box.top < other.top + other.height;
    if (j == i || !sameRow) continue;
    if (other.left + other.width <= box.left)
      left = std::max(left, other.left + other.width);
    else if (other.left >= box.left + box.width)
      right = std::min(right, other.left);
    else
      return box;
  }
  const int centre = box.left + box.width / 2;
  const int width = std::max(box.width, 2 * std::min(centre - left, right - centre));
  return {centre - width / 2, box.top, width, box.height};
}

}  // namespace plat
