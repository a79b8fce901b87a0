#include "runtime/core/screen.h"

#include <algorithm>
#include <cstring>

namespace rt {
namespace {

constexpr int kCellCols = kScreenWidth / kCellSize;
constexpr int kCellRows = kScreenHeight / kCellSize;

bool on_screen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

// A byte of four pixels all in one colour: 0x00, 0x55, 0xAA or 0xFF.
std::uint8_t solid_byte(int colour) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(colour) & 3u) * 0x55u);
}

// The bits of the pixels from x to the end of its byte, and from the start of its byte to x.
std::uint8_t mask_from(int x) { return static_cast<std::uint8_t>(0xFFu >> (2 * (x & 3))); }
std::uint8_t mask_to(int x) { return static_cast<std::uint8_t>(0xFFu << (6 - 2 * (x & 3))); }

void blend(std::uint8_t& cell, std::uint8_t mask, std::uint8_t bits) {
  cell = static_cast<std::uint8_t>((cell & ~mask) | (bits & mask));
}

// Eight one-bit pixels as the two screen bytes of eight two-bit pixels, in each colour
// (set bits in the colour, the rest colour 0), the left four in the first byte.
using CellRowBytes = std::array<std::uint8_t, 2>;
constexpr std::array<std::array<CellRowBytes, 256>, 4> kCellRowBytes = [] {
  std::array<std::array<CellRowBytes, 256>, 4> table{};
  for (unsigned colour = 0; colour < 4; ++colour) {
    for (unsigned bits = 0; bits < 256; ++bits) {
      unsigned spread = 0;
      for (unsigned i = 0; i < 8; ++i) spread |= ((bits >> i) & 1u) << (2 * i);
      spread *= colour;
      table[colour][bits] = {static_cast<std::uint8_t>(spread >> 8),
                             static_cast<std::uint8_t>(spread & 0xFFu)};
    }
  }
  return table;
}();

}  // namespace

int row_offset(int y) { return (y & 1) * kOddRowsOffset + (y >> 1) * kBytesPerRow; }

int pixel_offset(int x, int y) { return row_offset(y) + x / kPixelsPerByte; }

int pixel_shift(int x) { return 6 - 2 * (x & 3); }

Screen::Screen()
    : own_(std::make_unique<std::uint8_t[]>(kScreenBytes)), memory_(own_.get(), kScreenBytes) {}

Screen::Screen(ScreenBytes external) : memory_(external) {}

void Screen::clear() {
  std::memset(memory_.data(), 0, memory_.size());
  touch();
}

void Screen::write_pixel(int x, int y, int colour) {
  const int shift = pixel_shift(x);
  blend(memory_[static_cast<std::size_t>(pixel_offset(x, y))],
        static_cast<std::uint8_t>(3u << shift),
        static_cast<std::uint8_t>((static_cast<unsigned>(colour) & 3u) << shift));
}

void Screen::set_pixel(int x, int y, int colour) {
  if (!on_screen(x, y)) return;
  write_pixel(x, y, colour);
  touch();
}

void Screen::set_pixels(std::span<const Point> points, int colour) {
  for (const Point& point : points) {
    if (on_screen(point.x, point.y)) write_pixel(point.x, point.y, colour);
  }
  touch();
}

int Screen::pixel(int x, int y) const {
  if (!on_screen(x, y)) return 0;
  return (memory_[static_cast<std::size_t>(pixel_offset(x, y))] >> pixel_shift(x)) & 3;
}

void Screen::fill_rect(int x1, int y1, int x2, int y2, int colour) {
  touch();
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  if (left > right || top > bottom) return;
  const std::uint8_t solid = solid_byte(colour);
  if (left == 0 && right == kScreenWidth - 1) {
    // Whole rows: the even ones lie one after another in memory, so do the odd ones.
    const int even_top = top + (top & 1), even_bottom = bottom - (bottom & 1);
    const int odd_top = top | 1, odd_bottom = bottom - 1 + (bottom & 1);
    if (even_top <= even_bottom) {
      std::memset(memory_.data() + row_offset(even_top), solid,
                  static_cast<std::size_t>((even_bottom - even_top) / 2 + 1) * kBytesPerRow);
    }
    if (odd_top <= odd_bottom) {
      std::memset(memory_.data() + row_offset(odd_top), solid,
                  static_cast<std::size_t>((odd_bottom - odd_top) / 2 + 1) * kBytesPerRow);
    }
    return;
  }
  const int first = left / kPixelsPerByte;
  const int last = right / kPixelsPerByte;
  // Whole bytes between the edge bytes; the edge bytes keep their pixels outside the box.
  const std::uint8_t first_mask =
      first == last ? static_cast<std::uint8_t>(mask_from(left) & mask_to(right)) : mask_from(left);
  const std::uint8_t last_mask = mask_to(right);
  // Every second row from `from`: rows of one parity lie one under the other in memory.
  const auto fill_rows = [&](int from) {
    std::uint8_t* row = memory_.data() + row_offset(from);
    for (int y = from; y <= bottom; y += 2, row += kBytesPerRow) {
      blend(row[first], first_mask, solid);
      if (last > first) {
        std::memset(row + first + 1, solid, static_cast<std::size_t>(last - first - 1));
        blend(row[last], last_mask, solid);
      }
    }
  };
  fill_rows(top);
  if (top < bottom) fill_rows(top + 1);
}

void Screen::put_cell(int col, int row, const CellBits& bits, int colour) {
  if (col < 0 || col >= kCellCols || row < 0 || row >= kCellRows) return;
  const auto& in_colour = kCellRowBytes[static_cast<unsigned>(colour) & 3u];
  // A cell starts on an even pixel row: its even rows lie one under the other in the
  // even half of the memory, its odd rows in the odd half.
  const int first = row_offset(row * kCellSize) + col * kCellSize / kPixelsPerByte;
  std::uint8_t* even = memory_.data() + first;
  std::uint8_t* odd = even + kOddRowsOffset;
#pragma GCC unroll 4  // eight rows of two bytes: the loop would cost as much as the copies
  for (std::size_t pair = 0; pair < kCellSize / 2; ++pair) {
    std::memcpy(even, in_colour[bits[2 * pair]].data(), 2);
    std::memcpy(odd, in_colour[bits[2 * pair + 1]].data(), 2);
    even += kBytesPerRow;
    odd += kBytesPerRow;
  }
  touch();
}

void Screen::copy_from(std::span<const std::uint8_t> bytes) {
  const std::size_t count = std::min(bytes.size(), memory_.size());
  if (count > 0) std::memcpy(memory_.data(), bytes.data(), count);
  touch();
}

RowBytes Screen::row(int y) const {
  return RowBytes(memory_.data() + row_offset(std::clamp(y, 0, kScreenHeight - 1)), kBytesPerRow);
}

}  // namespace rt
