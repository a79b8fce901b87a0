#include "runtime/core/lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace rt {
namespace {

std::int64_t clamp_coordinate(int value) {
  return std::clamp<std::int64_t>(value, -kCoordinateLimit, kCoordinateLimit);
}

}  // namespace

void draw_line_pixels(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  const std::int64_t ax = clamp_coordinate(x1), ay = clamp_coordinate(y1);
  const std::int64_t bx = clamp_coordinate(x2), by = clamp_coordinate(y2);
  if (ax == bx || ay == by) {  // a row or a column of pixels: a box one pixel wide
    screen.fill_rect(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx),
                     static_cast<int>(by), colour);
    return;
  }
  const bool x_major = std::llabs(bx - ax) >= std::llabs(by - ay);
  // Walk along the longer axis; at step i the other coordinate is off its start by
  // i * minor_steps / steps rounded half up, kept as a quotient and a remainder. Only the
  // steps whose major coordinate is on the screen are visited.
  const std::int64_t major_start = x_major ? ax : ay;
  const std::int64_t major_delta = x_major ? bx - ax : by - ay;
  const std::int64_t minor_start = x_major ? ay : ax;
  const std::int64_t minor_delta = x_major ? by - ay : bx - ax;
  const std::int64_t major_extent = x_major ? kScreenWidth : kScreenHeight;
  const std::int64_t steps = std::llabs(major_delta);
  const std::int64_t minor_steps = std::llabs(minor_delta);  // at most steps
  const std::int64_t major_sign = major_delta < 0 ? -1 : 1;
  const std::int64_t minor_sign = minor_delta < 0 ? -1 : 1;

  std::int64_t first = 0, last = steps;
  if (major_sign > 0) {
    first = std::max(first, -major_start);
    last = std::min(last, major_extent - 1 - major_start);
  } else {
    first = std::max(first, major_start - (major_extent - 1));
    last = std::min(last, major_start);
  }
  // (2 * i * minor_steps + steps) / (2 * steps), carried from one step to the next.
  const std::int64_t divisor = 2 * steps;
  const std::int64_t start_numerator = 2 * first * minor_steps + steps;
  std::int64_t offset = start_numerator / divisor;
  std::int64_t remainder = start_numerator % divisor;

  std::array<Point, std::max(kScreenWidth, kScreenHeight)> points;
  std::size_t count = 0;
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t major = major_start + major_sign * i;
    const std::int64_t minor = minor_start + minor_sign * offset;
    const std::int64_t x = x_major ? major : minor;
    const std::int64_t y = x_major ? minor : major;
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
      points[count++] = Point{static_cast<int>(x), static_cast<int>(y)};
    }
    remainder += 2 * minor_steps;
    if (remainder >= divisor) {
      remainder -= divisor;
      ++offset;
    }
  }
  screen.set_pixels(std::span<const Point>(points.data(), count), colour);
}

void draw_box_outline(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  screen.fill_rect(x1, y1, x2, y1, colour);
  screen.fill_rect(x1, y2, x2, y2, colour);
  screen.fill_rect(x1, y1, x1, y2, colour);
  screen.fill_rect(x2, y1, x2, y2, colour);
}

}  // namespace rt
