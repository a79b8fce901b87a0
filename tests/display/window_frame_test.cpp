// The window's picture of the screen memory, and the cursor laid over it.
#include "runtime/display/window_frame.h"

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

// Each change is repainted only where it lies, and the result matches a whole paint.
TEST(WindowFrameAreas, RepaintingTheChangedAreaMatchesAWholePaint) {
  struct Row {
    const char* name;
    void (*change)(Screen&);
    TextCursor before;
    TextCursor after;
    SourceArea expected_memory_area;
  };
  const Row rows[] = {
      {"one pixel on an odd row", [](Screen& s) { s.set_pixel(5, 1, 3); }, {}, {}, {4, 8, 1, 2}},
      {"the last pixel", [](Screen& s) { s.set_pixel(319, 199, 2); }, {}, {}, {316, 320, 199, 200}},
      {"a box across bytes",
       [](Screen& s) { s.fill_rect(3, 10, 9, 12, 1); },
       {},
       {},
       {0, 12, 10, 13}},
      {"the cursor blinks on", [](Screen&) {}, {3, 4, false}, {3, 4, true}, {320, 0, 200, 0}},
      {"the cursor moves on a line",
       [](Screen& s) { s.fill_rect(24, 16, 31, 23, 3); },
       {3, 4, true},
       {3, 5, true},
       {24, 32, 16, 24}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Screen screen;
    screen.fill_rect(0, 0, 319, 7, 2);  // something under the changes
    std::vector<std::uint32_t> patched(kFramePixels, 0);
    paint_frame(screen, row.before, FramePixels(patched.data(), kFramePixels));
    std::array<std::uint8_t, kScreenBytes> before{};
    std::ranges::copy(screen.bytes(), before.begin());

    row.change(screen);
    const SourceArea changed = changed_memory_area(before, screen.bytes());
    EXPECT_EQ(changed, row.expected_memory_area);
    for (const SourceArea& area : {changed, cursor_area(row.before), cursor_area(row.after)}) {
      paint_area(screen, row.after, area, FramePixels(patched.data(), kFramePixels));
    }
    std::vector<std::uint32_t> whole(kFramePixels, 0);
    paint_frame(screen, row.after, FramePixels(whole.data(), kFramePixels));
    EXPECT_EQ(patched, whole);
  }
}

TEST(WindowFrameAreas, TheCursorCoversTheBottomRowOfItsCell) {
  EXPECT_EQ(cursor_area({1, 1, true}), (SourceArea{0, 8, 7, 8}));
  EXPECT_EQ(cursor_area({25, 40, false}), (SourceArea{312, 320, 199, 200}));
  EXPECT_EQ(cursor_area({99, -3, true}), (SourceArea{0, 8, 199, 200}));  // kept on the grid
}

}  // namespace
}  // namespace rt
