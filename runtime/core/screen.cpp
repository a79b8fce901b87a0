#include "runtime/core/screen.h"

#include <algorithm>

namespace rt {
namespace {

bool on_screen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

}  // namespace

int pixel_offset(int x, int y) {
  return (y & 1) * kOddRowsOffset + (y >> 1) * kBytesPerRow + x / 4;
}

int pixel_shift(int x) { return 6 - 2 * (x & 3); }

Screen::Screen() : memory_(own_) {}

Screen::Screen(ScreenBytes external) : memory_(external) {}

void Screen::clear() {
  std::fill(memory_.begin(), memory_.end(), std::uint8_t{0});
  touch();
}

void Screen::set_pixel(int x, int y, int colour) {
  if (!on_screen(x, y)) return;
  const int shift = pixel_shift(x);
  std::uint8_t& cell = memory_[static_cast<std::size_t>(pixel_offset(x, y))];
  const auto mask = static_cast<std::uint8_t>(3u << shift);
  const auto bits = static_cast<std::uint8_t>((static_cast<unsigned>(colour) & 3u) << shift);
  cell = static_cast<std::uint8_t>((cell & ~mask) | bits);
  touch();
}

int Screen::pixel(int x, int y) const {
  if (!on_screen(x, y)) return 0;
  return (memory_[static_cast<std::size_t>(pixel_offset(x, y))] >> pixel_shift(x)) & 3;
}

void Screen::fill_rect(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) set_pixel(x, y, colour);
  }
  touch();
}

void Screen::copy_from(std::span<const std::uint8_t> bytes) {
  const std::size_t count = std::min(bytes.size(), memory_.size());
  std::copy_n(bytes.begin(), count, memory_.begin());
  touch();
}

}  // namespace rt
