#include "runtime/core/rng.h"

#include <cstring>

namespace rt {
namespace {

constexpr std::uint64_t kDefaultState = 0x853C49E6748FEA9Bull;

// splitmix64: passes the usual statistical batteries and mixes even nearby seeds apart.
std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

Rng::Rng() : state_(kDefaultState) {}

void Rng::reseed(double seed) {
  // The seed's bits as they lie in memory; memcpy, as the browser build's library has no bit_cast.
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof seed);
  std::memcpy(&bits, &seed, sizeof bits);
  state_ = bits ^ kDefaultState;
}

double Rng::next_unit() {
  // The top 53 bits fill a double's mantissa exactly, so the result is below 1.
  return static_cast<double>(splitmix64(state_) >> 11) * 0x1.0p-53;
}

}  // namespace rt
