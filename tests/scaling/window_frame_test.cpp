// The window's picture of the screen memory, and the cursor laid over it.
#include "runtime/window/window_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace rt {
namespace {

class WindowFrame : public ::testing::Test {
 protected:
  std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * 320 + x)]; }
  void paint(TextCursor cursor = {}) {
    paint_frame(screen_, cursor, FramePixels(pixels_.data(), kFramePixels));
  }

  Screen screen_;
  std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(kFramePixels, 0x12345678);
};

TEST_F(WindowFrame, ShowsEachColourWhereTheInterlacedMemoryHasIt) {
  screen_.set_pixel(0, 0, 1);      // even row, high bits of the first byte
  screen_.set_pixel(3, 0, 2);      // low bits of the same byte
  screen_.set_pixel(5, 1, 3);      // odd row, from the second half of the memory
  screen_.set_pixel(319, 199, 2);  // last pixel
  paint();
  EXPECT_EQ(at(0, 0), 0xFF55FFFFu);
  EXPECT_EQ(at(3, 0), 0xFFFF55FFu);
  EXPECT_EQ(at(5, 1), 0xFFFFFFFFu);
  EXPECT_EQ(at(319, 199), 0xFFFF55FFu);
  EXPECT_EQ(at(1, 0), 0xFF000000u);
  EXPECT_EQ(at(5, 0), 0xFF000000u);
  EXPECT_EQ(at(5, 2), 0xFF000000u);
  EXPECT_EQ(std::count(pixels_.begin(), pixels_.end(), 0xFF000000u), kFramePixels - 4);
}

TEST_F(WindowFrame, CursorIsAnUnderlineInTheFrameOnly) {
  screen_.fill_rect(8, 15, 11, 15, 3);  // white under the left half of the cursor's cell
  const std::array<std::uint8_t, kScreenBytes> memory_before = [&] {
    std::array<std::uint8_t, kScreenBytes> copy{};
    std::ranges::copy(screen_.bytes(), copy.begin());
    return copy;
  }();
  paint({2, 2, true});
  for (int x = 8; x < 12; ++x) EXPECT_EQ(at(x, 15), 0xFF000000u) << x;   // inverse of white
  for (int x = 12; x < 16; ++x) EXPECT_EQ(at(x, 15), 0xFFFFFFFFu) << x;  // inverse of black
  EXPECT_EQ(at(7, 15), 0xFF000000u);
  EXPECT_EQ(at(16, 15), 0xFF000000u);
  EXPECT_EQ(at(12, 14), 0xFF000000u);
  EXPECT_TRUE(std::ranges::equal(screen_.bytes(), memory_before));

  paint({2, 2, false});
  for (int x = 12; x < 16; ++x) EXPECT_EQ(at(x, 15), 0xFF000000u) << x;
}

TEST_F(WindowFrame, CursorOutsideTheGridStaysOnIt) {
  paint({30, 50, true});  // clamped to row 25, column 40: the last cell
  for (int x = 312; x < 320; ++x) EXPECT_EQ(at(x, 199), 0xFFFFFFFFu) << x;
}

}  // namespace
}  // namespace rt
