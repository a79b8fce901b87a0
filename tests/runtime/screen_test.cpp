// Screen memory layout and clipping: every pixel lands in its interlaced byte, and no
// drawing, however far off the screen, writes a byte outside the screen memory.
#include "runtime/core/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "runtime/core/console.h"
#include "runtime/core/graphics_macro.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/core/text_grid.h"

namespace {

TEST(ScreenLayout, PixelsLandInTheirInterlacedBytes) {
  struct Row {
    int x, y, colour;
    int offset;
    std::uint8_t byte;
  };
  const Row rows[] = {
      {0, 0, 3, 0, 0xC0},
      {3, 0, 1, 0, 0x01},
      {0, 1, 2, 8192, 0x80},
      {4, 2, 1, 81, 0x40},
      {5, 3, 3, 8192 + 81, 0x30},
      {319, 199, 3, 8192 + 99 * 80 + 79, 0x03},
      {319, 198, 2, 99 * 80 + 79, 0x02},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("pixel (" + std::to_string(row.x) + ", " + std::to_string(row.y) + ")");
    rt::Screen screen;
    screen.set_pixel(row.x, row.y, row.colour);
    const auto bytes = screen.bytes();
    EXPECT_EQ(bytes[static_cast<std::size_t>(row.offset)], row.byte);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), rt::kScreenBytes - 1);
    EXPECT_EQ(screen.pixel(row.x, row.y), row.colour);
  }
}

TEST(ScreenLayout, SettingAPixelKeepsItsNeighboursInTheByte) {
  rt::Screen screen;
  screen.fill_rect(0, 0, 3, 0, 3);
  screen.set_pixel(1, 0, 1);
  EXPECT_EQ(screen.bytes()[0], 0xDF);  // 11 01 11 11
}

TEST(ScreenLayout, OffScreenPointsAreNeitherDrawnNorRead) {
  rt::Screen screen;
  const int points[][2] = {{-1, 0},   {320, 0},        {0, -1},
                           {0, 200},  {320, 199},      {-1, 1},
                           {400, -3}, {2147483647, 5}, {-2147483647 - 1, 0}};
  for (const auto& p : points) screen.set_pixel(p[0], p[1], 3);
  const auto bytes = screen.bytes();
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; }));
  screen.fill_rect(0, 0, 319, 199, 3);
  EXPECT_EQ(screen.pixel(-1, 0), 0);
  EXPECT_EQ(screen.pixel(320, 0), 0);
  EXPECT_EQ(screen.pixel(0, 200), 0);
}

TEST(ScreenLayout, CopyTakesAtMostTheScreenAndLeavesTheRest) {
  rt::Screen screen;
  screen.fill_rect(0, 0, 319, 199, 3);
  std::array<std::uint8_t, 100> few{};
  screen.copy_from(few);
  EXPECT_EQ(screen.bytes()[99], 0);
  EXPECT_EQ(screen.bytes()[100], 0xFF);
  std::array<std::uint8_t, rt::kScreenBytes + 50> many{};
  many.fill(0x55);
  screen.copy_from(many);
  EXPECT_EQ(screen.bytes()[rt::kScreenBytes - 1], 0x55);
}

TEST(ScreenLayout, ChangesBumpTheGeneration) {
  rt::Screen screen;
  auto before = screen.generation();
  screen.set_pixel(5, 5, 1);
  EXPECT_GT(screen.generation(), before);
  before = screen.generation();
  screen.clear();
  EXPECT_GT(screen.generation(), before);
}

// Screen memory with guard bytes on both sides, to catch any stray write.
class GuardedScreen : public ::testing::Test {
 protected:
  static constexpr std::size_t kGuard = 256;
  static constexpr std::uint8_t kCanary = 0xA5;

  GuardedScreen() { memory_.fill(kCanary); }

  rt::ScreenBytes inner() { return rt::ScreenBytes(memory_.data() + kGuard, rt::kScreenBytes); }

  void expect_guards_intact() const {
    for (std::size_t i = 0; i < kGuard; ++i) {
      ASSERT_EQ(memory_[i], kCanary) << "guard byte " << i << " before the screen";
      ASSERT_EQ(memory_[kGuard + rt::kScreenBytes + i], kCanary)
          << "guard byte " << i << " after the screen";
    }
  }

  std::array<std::uint8_t, rt::kScreenBytes + 2 * kGuard> memory_{};
};

TEST_F(GuardedScreen, FarOffDrawingStaysInsideTheScreen) {
  rt::Screen screen(inner());
  screen.clear();
  const int far = 2147483647;
  rt::draw_line_pixels(screen, -far, -far, far, far, 3);
  rt::draw_line_pixels(screen, -5000, 300, 5000, -300, 2);
  rt::draw_line_pixels(screen, 319, 0, 320, 200, 1);
  rt::draw_box_outline(screen, -far, -far, far, far, 1);
  rt::draw_box_outline(screen, -1, -1, 320, 200, 2);
  screen.fill_rect(-far, 190, far, far, 1);
  rt::Pen pen;
  rt::run_graphics_macro(screen, pen, "bm-32767,-32767 f32767 r32767 d32767 m32767,32767");
  rt::run_graphics_macro(screen, pen, "bm319,199 r5 d5 bm0,0 h3 u9 l2 g4 e1");
  for (int i = 0; i < 50; ++i) rt::run_graphics_macro(screen, pen, "r30000 d30000");
  expect_guards_intact();
  EXPECT_EQ(screen.pixel(100, 100), 3);  // the long diagonal crosses the screen
  EXPECT_EQ(screen.pixel(0, 0), 3);
}

TEST_F(GuardedScreen, TextInTheLastCellsAndScrollingStayInside) {
  rt::Screen screen(inner());
  screen.clear();
  rt::TextGrid grid(screen);
  grid.locate(25, 40);
  for (int i = 0; i < 200; ++i) grid.print("Wrap and scroll! ", true, [] {});
  grid.locate(99, 99);
  grid.print(std::string(100, '#'), false, [] {});
  grid.locate(-5, -5);
  grid.print("\x1d\x1d\x1d", false, [] {});
  expect_guards_intact();
}

}  // namespace
