// Drawing the frame onto the window's pixels, whole or only where it changed.
#include "runtime/display/sharp_scaler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

// Draws a patterned frame through SharpScaler into a plain pixel buffer and compares the result
// pixel by pixel. configure sets the destination rectangle and the filter and comes before draw,
// which scales one source area and returns the rectangle it wrote. changed_area finds that source
// area by comparing two frames, which is how a partial redraw is fed. The buffer starts out filled
// with kUntouched, which is none of the frame's colours, so stray or absent writes show up.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kCyan = 0xFF55FFFFu;
constexpr std::uint32_t kUntouched = 0x12345678u;

// The pattern varies along both axes, so shifted or swapped coordinates show up. Cyan is written
// last and wins where both rules match, as at (0, 0).
std::vector<std::uint32_t> test_frame() {
  std::vector<std::uint32_t> frame(kFramePixels, kBlack);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if ((x * 7 + y * 3) % 11 < 3) frame[static_cast<std::size_t>(y * 320 + x)] = kWhite;
      if ((x + y) % 17 == 0) frame[static_cast<std::size_t>(y * 320 + x)] = kCyan;
    }
  }
  return frame;
}

struct Target {
  Target(int w, int h) : width(w), pixels(static_cast<std::size_t>(w * h), kUntouched) {}
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  int width;
  std::vector<std::uint32_t> pixels;
};

TEST(SharpScaler, WholeMultipleIsAnExactCopy) {
  const std::vector<std::uint32_t> frame = test_frame();
  Target target(640, 400);
  SharpScaler scaler;
  // Both axes scale by exactly 2, so even the sharp filter has nothing to blend.
  scaler.configure({0, 0, 640, 400}, true);
  EXPECT_EQ(scaler.draw(frame, kWholeScreen, target.pixels.data(), 640), (Rect{0, 0, 640, 400}));
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(target.at(x, y), frame[static_cast<std::size_t>((y / 2) * 320 + x / 2)])
          << x << "," << y;
    }
  }
}

TEST(SharpScaler, DrawsOnlyInsideTheDestination) {
  const std::vector<std::uint32_t> frame = test_frame();
  Target target(1200, 900);
  SharpScaler scaler;
  scaler.configure({56, 42, 1088, 816}, true);
  scaler.draw(frame, kWholeScreen, target.pixels.data(), 1200);
  for (int y = 0; y < 900; ++y) {
    for (int x = 0; x < 1200; ++x) {
      const bool inside = x >= 56 && x < 56 + 1088 && y >= 42 && y < 42 + 816;
      ASSERT_EQ(target.at(x, y) != kUntouched, inside) << x << "," << y;
    }
  }
}

// A blink of the cursor redraws a small patch; the window must then look exactly as if
// it had been drawn whole.
TEST(SharpScaler, APartialRedrawMatchesAWholeOne) {
  for (bool sharp : {true, false}) {
    SCOPED_TRACE(sharp ? "sharp" : "nearest");
    std::vector<std::uint32_t> before = test_frame();
    std::vector<std::uint32_t> after = before;
    // Column 8 is already white on this row of the pattern, so the differences start at column 9.
    // With the last pixel changed too, the area spans columns 9 to 319 and rows 15 to 199.
    for (int x = 8; x < 16; ++x) after[static_cast<std::size_t>(15 * 320 + x)] = kWhite;
    after[static_cast<std::size_t>(199 * 320 + 319)] = kCyan;

    SharpScaler scaler;
    scaler.configure({56, 42, 1088, 816}, sharp);
    Target patched(1200, 900);
    scaler.draw(before, kWholeScreen, patched.pixels.data(), 1200);
    const SourceArea area = changed_area(before, after);
    // The redraw must also reach destination pixels that blend a changed source pixel with an
    // unchanged neighbour, or old colour would remain along the edge of the patch.
    const Rect drawn = scaler.draw(after, area, patched.pixels.data(), 1200);
    // Without this check, a draw that ignored the area and redrew everything would pass.
    EXPECT_LT(drawn.w * drawn.h, 1088 * 816);

    Target whole(1200, 900);
    scaler.draw(after, kWholeScreen, whole.pixels.data(), 1200);
    EXPECT_EQ(patched.pixels, whole.pixels);
  }
}

TEST(ChangedArea, BoundsTheDifferingPixels) {
  const std::vector<std::uint32_t> before(kFramePixels, kBlack);
  std::vector<std::uint32_t> after = before;
  EXPECT_TRUE(changed_area(before, after).empty());
  after[static_cast<std::size_t>(15 * 320 + 8)] = kWhite;
  after[static_cast<std::size_t>(20 * 320 + 3)] = kWhite;
  // The ends are exclusive, and each bound may come from a different pixel: (3, 20) sets x_begin
  // and y_end, (8, 15) sets x_end and y_begin.
  const SourceArea area = changed_area(before, after);
  EXPECT_EQ(area.x_begin, 3);
  EXPECT_EQ(area.x_end, 9);
  EXPECT_EQ(area.y_begin, 15);
  EXPECT_EQ(area.y_end, 21);
}

}  // namespace
}  // namespace rt
