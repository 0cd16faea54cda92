#pragma once
// The program's one pseudo-random sequence. Never seeded: every run draws the same values.
#include <cstdint>
#include <deque>

namespace plat {

class RandomSource {
 public:
  // A single-precision value 0 <= r < 1.
  float next();
  // Tests put values in front of the sequence; it goes on with its own values afterwards.
  void script(float r) { scripted_.push_back(r); }
  // How many of the values put in front have not been drawn yet.
  std::size_t scriptedLeft() const { return scripted_.size(); }
  std::size_t drawn() const { return drawn_; }

 private:
  std::uint64_t state_ = 0x853c49e6748fea9bULL;
  std::deque<float> scripted_;
  std::size_t drawn_ = 0;
};

}  // namespace plat
