// Screen memory of the 320x200 four-colour screen, laid out as the display hardware
// reads it: even pixel rows from offset 0, odd rows from offset 8192, 80 bytes a row,
// four pixels a byte with the leftmost pixel in the two high bits.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace rt {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kScreenBytes = 16384;
constexpr int kOddRowsOffset = 8192;
constexpr int kBytesPerRow = 80;

using ScreenBytes = std::span<std::uint8_t, kScreenBytes>;

// Byte offset and bit shift of pixel (x, y); valid only for on-screen points.
int pixel_offset(int x, int y);
int pixel_shift(int x);

class Screen {
 public:
  Screen();                                // owns its memory
  explicit Screen(ScreenBytes external);   // draws into memory the caller owns (guard tests)
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void clear();                                // every pixel colour 0
  void set_pixel(int x, int y, int colour);    // off-screen points are clipped, never indexed
  int pixel(int x, int y) const;               // colour 0..3; 0 for off-screen points
  void fill_rect(int x1, int y1, int x2, int y2, int colour);  // corners in any order, clipped
  void copy_from(std::span<const std::uint8_t> bytes);  // from offset 0, at most 16384 bytes

  std::span<std::uint8_t, kScreenBytes> bytes() { return memory_; }
  std::span<const std::uint8_t, kScreenBytes> bytes() const { return memory_; }

  // Counts every change, so a presenter can tell whether to redraw.
  std::uint64_t generation() const { return generation_; }
  void touch() { ++generation_; }

 private:
  std::array<std::uint8_t, kScreenBytes> own_{};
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
