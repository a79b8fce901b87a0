// The suite's icon: crisp at every size of the desktop's theme (each pixel fully opaque in
// a screen colour or fully transparent), drawn apart for 16 pixels, whole multiples above.
#include "runtime/core/suite_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/core/screen.h"

namespace {

// Checks the images from rt::suite_icon pixel by pixel, as 0xAARRGGBB values. is_crisp judges one
// pixel alone, while pixel looks one up by column and row so that two sizes can be compared.
bool is_crisp(std::uint32_t argb) {
  // A transparent pixel must be 0 as a whole: 0x00FFFFFF fails although it would look the same.
  if ((argb >> 24) == 0) return argb == 0;
  if ((argb >> 24) != 0xFF) return false;
  return std::find(rt::kPaletteRgb.begin(), rt::kPaletteRgb.end(), argb & 0xFFFFFFu) !=
         rt::kPaletteRgb.end();
}

// Rows are stored one after another from the top. Nothing checks the range, so callers keep x and
// y below size_px.
std::uint32_t pixel(const rt::IconImage& icon, int x, int y) {
  return icon.argb[static_cast<std::size_t>(y * icon.size_px + x)];
}

TEST(SuiteIcon, EverySizeOfTheThemeIsMadeOfScreenColoursAndTransparency) {
  for (const int size : rt::kIconSizesPx) {
    SCOPED_TRACE(size);
    const auto icon = rt::suite_icon(size);
    // ASSERT ends the test here, since an empty result must not be dereferenced below.
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->size_px, size);
    ASSERT_EQ(icon->argb.size(), static_cast<std::size_t>(size * size));
    EXPECT_TRUE(std::all_of(icon->argb.begin(), icon->argb.end(), is_crisp));
  }
}

TEST(SuiteIcon, LargerSizesAreWholeMultiplesOfTheDrawnOnes) {
  struct Row {
    int size;
    int drawn;
  };
  for (const Row row : {Row{48, 16}, Row{64, 32}, Row{128, 32}, Row{256, 32}}) {
    SCOPED_TRACE(row.size);
    const auto big = rt::suite_icon(row.size);
    const auto drawn = rt::suite_icon(row.drawn);
    ASSERT_TRUE(big && drawn);
    // For 48 from 16 the factor is 3, so pixel (47, 5) must equal drawn pixel (15, 1).
    const int factor = row.size / row.drawn;
    for (int y = 0; y < row.size; ++y) {
      for (int x = 0; x < row.size; ++x) {
        ASSERT_EQ(pixel(*big, x, y), pixel(*drawn, x / factor, y / factor)) << x << ", " << y;
      }
    }
  }
}

TEST(SuiteIcon, SixteenPixelsIsADrawingOfItsOwnNotAShrunkCopy) {
  const auto small = rt::suite_icon(16);
  const auto large = rt::suite_icon(32);
  ASSERT_TRUE(small && large);
  int differing = 0;
  for (int y = 0; y < 16; ++y) {
    // Each comparison adds 0 or 1. Taking every second pixel of the large icon would give 0 in
    // total if the small one were such a copy.
    for (int x = 0; x < 16; ++x) differing += pixel(*small, x, y) != pixel(*large, 2 * x, 2 * y);
  }
  EXPECT_GT(differing, 0);
}

TEST(SuiteIcon, NoIconAtSizesItCannotDrawCrisply) {
  // None of these is a positive multiple of 16.
  for (const int size : {0, -16, 8, 20, 24, 33, 100}) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(rt::suite_icon(size));
  }
}

}  // namespace
