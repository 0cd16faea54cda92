/*
 * Queries on a window's static layout: finding a control by name, which controls take focus and in
 * what order, and rowRoom, which works out how far a one-line label's text may spread before it
 * meets its neighbours or the window's edges.
 */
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
  // Controls with a tabIndex come first, in rising order; those without compare equal and stay in
  // table order after them. For example, tabIndex 2, -1, 0 at controls 0, 1, 2 give the order 2,
  // 0, 1.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int ta = controls[a].tabIndex, tb = controls[b].tabIndex;
    if ((ta < 0) != (tb < 0)) return tb < 0;
    return ta >= 0 && ta < tb;
  });
  return order;
}

Rect rowRoom(const WindowLayout& layout, int i) {
  const Rect& box = layout.controls[i].rect;
  const int boxRight = box.left + box.width, boxBottom = box.top + box.height;
  // Heights doubled: the middles on whole twips.
  const auto over = [](const Rect& r, int middle2) {
    return 2 * r.top < middle2 && middle2 < 2 * (r.top + r.height);
  };
  int left = kAirTwips, right = layout.client.width - kAirTwips;
  int top = kAirTwips, bottom = layout.client.height - kAirTwips;
  for (int j = 0; j < static_cast<int>(layout.controls.size()); ++j) {
    const Rect& other = layout.controls[j].rect;
    const int otherRight = other.left + other.width, otherBottom = other.top + other.height;
    if (j == i) continue;
    if (over(other, 2 * box.top + box.height) || over(box, 2 * other.top + other.height)) {
      if (other.left <= box.left && otherRight >= boxRight) return box;
      // Sums of edges compare centres: a control whose centre lies left of the box's bounds the
      // row on the left.
      if (other.left + otherRight < box.left + boxRight)
        left = std::max(left, otherRight + kAirTwips);
      else
        right = std::min(right, other.left - kAirTwips);
    } else if (other.left < boxRight && box.left < otherRight) {
      // Above or below. Two labels' texts keep to their sides of the middle between their boxes.
      const bool label = layout.controls[j].kind == ControlKind::Label;
      // A control whose centre lies below the box's bounds the row from below.
      if (other.top + otherBottom > box.top + boxBottom)
        bottom = std::min(bottom,
                          label ? (boxBottom + other.top - kAirTwips) / 2 : other.top - kAirTwips);
      else
        top = std::max(top,
                       label ? (otherBottom + box.top + kAirTwips) / 2 : otherBottom + kAirTwips);
    }
  }
  const int centre = box.left + box.width / 2;
  // half is the distance from the centre to the nearer limit, each limit also kept kRowMarginTwips
  // from the window's edge. The row then spans the box or centre ± half, whichever is wider, but
  // never past left and right.
  const int half = std::min(centre - std::max(left, kRowMarginTwips),
                            std::min(right, layout.client.width - kRowMarginTwips) - centre);
  const int from = std::max(left, std::min(box.left, centre - half));
  const int to = std::max(from, std::min(right, std::max(boxRight, centre + half)));
  const int rowTop = std::max(top, box.top);
  const int rowBottom = std::max(rowTop, std::min(bottom, boxBottom));
  return {from, rowTop, to - from, rowBottom - rowTop};
}

}  // namespace plat
