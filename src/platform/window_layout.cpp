#include "platform/window_layout.h"

namespace plat {

int WindowLayout::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace plat
