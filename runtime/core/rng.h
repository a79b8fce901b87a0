// Uniform random numbers in [0, 1); the same seed gives the same sequence.
#pragma once

#include <cstdint>

namespace rt {

class Rng {
 public:
  Rng();
  void reseed(double seed);  // any real, the time of day as a rule
  double next_unit();        // 0 <= r < 1

 private:
  std::uint64_t state_;
};

}  // namespace rt
