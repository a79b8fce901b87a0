// Screen memory of the 320x200 four-colour screen, laid out as the display hardware
// reads it: even pixel rows from offset 0, odd rows from offset 8192, 80 bytes a row,
// four pixels a byte with the leftmost pixel in the two high bits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace rt {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kScreenBytes = 16384;
constexpr int kOddRowsOffset = 8192;
constexpr int kBytesPerRow = 80;
constexpr int kPixelsPerByte = 4;
constexpr int kCellSize = 8;  // a text cell is 8x8 pixels: two bytes of each of 8 rows

using ScreenBytes = std::span<std::uint8_t, kScreenBytes>;
using RowBytes = std::span<const std::uint8_t, kBytesPerRow>;
// One byte a pixel row of a cell, bit 7 the leftmost pixel.
using CellBits = std::array<std::uint8_t, kCellSize>;

struct Point {
  int x = 0;
  int y = 0;
};

// Byte offset and bit shift of pixel (x, y); valid only for on-screen points.
int pixel_offset(int x, int y);
int pixel_shift(int x);
int row_offset(int y);  // of the first byte of pixel row y, 0 <= y < 200

class Screen {
 public:
  Screen();                               // owns its memory
  explicit Screen(ScreenBytes external);  // draws into memory the caller owns (guard tests)
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Each drawing call below marks the screen changed once, however much it draws.
  void clear();                              // every pixel colour 0
  void set_pixel(int x, int y, int colour);  // off-screen points are clipped, never indexed
  void set_pixels(std::span<const Point> points, int colour);  // the same for many points
  int pixel(int x, int y) const;  // colour 0..3; 0 for off-screen points
  void fill_rect(int x1, int y1, int x2, int y2, int colour);  // corners in any order, clipped
  // Text cell (col, row) of the 40x25 grid, 0-based: set bits in colour, the rest colour 0.
  // Cells off the grid are not drawn.
  void put_cell(int col, int row, const CellBits& bits, int colour);
  void copy_from(std::span<const std::uint8_t> bytes);  // from offset 0, at most 16384 bytes

  std::span<std::uint8_t, kScreenBytes> bytes() { return memory_; }
  std::span<const std::uint8_t, kScreenBytes> bytes() const { return memory_; }
  RowBytes row(int y) const;  // the 80 bytes of pixel row y, 0 <= y < 200

  // Counts every change, so a presenter can tell whether to redraw.
  std::uint64_t generation() const { return generation_; }
  void touch() { ++generation_; }

 private:
  void write_pixel(int x, int y, int colour);  // on-screen points only; no change mark

  // Only a screen that owns its memory has it here (zeroed): one on the caller's memory
  // costs no 16 KiB to set up.
  std::unique_ptr<std::uint8_t[]> own_;
  std::span<std::uint8_t, kScreenBytes> memory_;
  std::uint64_t generation_ = 0;
};

// The palette numbers; the drills' texts call 1 "blue", 2 "red" and 3 "white".
constexpr int kBlack = 0;
constexpr int kCyan = 1;
constexpr int kMagenta = 2;
constexpr int kWhite = 3;

// Window colours of the four palette entries, 0xRRGGBB.
constexpr std::array<std::uint32_t, 4> kPaletteRgb = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

}  // namespace rt
