#include "platform/random_source.h"

namespace plat {

float RandomSource::next() {
  ++drawn_;
  if (!scripted_.empty()) {
    const float r = scripted_.front();
    scripted_.pop_front();
    return r;
  }
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  // 24 bits fit a float exactly, so r never rounds up to 1.
  return static_cast<float>(state_ >> 40) * (1.0f / 16777216.0f);
}

}  // namespace plat
