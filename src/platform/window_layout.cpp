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

}  // namespace plat
