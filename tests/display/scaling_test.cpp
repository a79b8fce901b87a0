// Where the screen lands in the window: aspect, letterboxing, whole multiples, the sharp
// filter's intermediate texture and the size a window opens at.
#include "runtime/display/scaling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

// Checks the display geometry with tables of worked results and with sweeps over many sizes.
// letterbox turns a window size into the rectangle the 320x200 screen fills, and prescaled_size
// turns that rectangle into the size of the intermediate texture. axis_samples then lists, for one
// axis, the source pixels each destination pixel mixes, and dest_span reads such a list backwards,
// from source rows to the pixels that use them.
struct LetterboxRow {
  std::string name;
  Size drawable;
  bool square_pixels;
  bool integer_scale;
  Rect expected;
};

// At 1920x1080 the height limits the fit: 1080 * 4 / 3 = 1440 columns, and the spare 480 split
// into 240 a side. With whole multiples the smaller axis factor wins, so 1000x750 gives 3 and
// 960x720. An odd margin rounds down: 639 - 320 = 319 puts 159 on the left.
TEST(Letterbox, PlacesTheScreenCentredAtItsShownAspect) {
  const std::vector<LetterboxRow> rows = {
      {"exact 4:3", {1280, 960}, false, false, {0, 0, 1280, 960}},
      {"wide desktop, bars left and right", {1920, 1080}, false, false, {240, 0, 1440, 1080}},
      {"tall window, bars above and below", {800, 800}, false, false, {0, 100, 800, 600}},
      {"square pixels on a wide desktop", {1920, 1080}, true, false, {96, 0, 1728, 1080}},
      {"square pixels exact", {640, 400}, true, false, {0, 0, 640, 400}},
      {"HiDPI drawable", {2880, 2160}, false, false, {0, 0, 2880, 2160}},
      {"odd sizes round to whole pixels", {301, 200}, false, false, {17, 0, 267, 200}},
      {"integer: largest whole multiple", {1000, 750}, false, true, {20, 15, 960, 720}},
      {"integer: exactly two", {640, 480}, false, true, {0, 0, 640, 480}},
      {"integer: one pixel short of two", {639, 479}, false, true, {159, 119, 320, 240}},
      {"integer: the height decides", {1920, 500}, false, true, {640, 10, 640, 480}},
      {"integer: square pixels", {1300, 820}, true, true, {10, 10, 1280, 800}},
      {"integer: smaller than once falls back to fit", {300, 200}, false, true, {16, 0, 267, 200}},
      {"minimised window", {0, 0}, false, false, {0, 0, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(letterbox(row.drawable, row.square_pixels, row.integer_scale), row.expected);
  }
}

TEST(Letterbox, FourThreeShowsEachPixelOnePointTwoTimesAsTallAsWide) {
  for (int width : {320, 640, 1000, 1440, 2880}) {
    SCOPED_TRACE(width);
    // 4000 rows are more than these widths need, so the width decides the fit: 320 gives 240 rows,
    // and 240 / 200 over 320 / 320 is 1.2.
    const Rect dest = letterbox({width, 4000}, false, false);
    EXPECT_NEAR((dest.h / 200.0) / (dest.w / 320.0), 1.2, 0.01);
  }
}

struct PrescaleRow {
  std::string name;
  Rect dest;
  Size expected;
};

TEST(PrescaledSize, IsTheWholeMultipleJustAboveTheDestination) {
  const std::vector<PrescaleRow> rows = {
      {"4:3 at 1280x960", {0, 0, 1280, 960}, {1280, 1000}},
      {"4:3 at 1440x1080", {240, 0, 1440, 1080}, {1600, 1200}},
      {"once at 4:3 doubles the rows", {0, 0, 320, 240}, {320, 400}},
      {"smaller than the screen stays once", {0, 0, 267, 200}, {320, 200}},
      {"square whole multiple is exact", {0, 0, 1280, 800}, {1280, 800}},
      {"empty destination", {0, 0, 0, 0}, {320, 200}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(prescaled_size(row.dest), row.expected);
  }
}

// Smoothing a texture down to less than half its size would skip source rows, and one
// smaller than the destination would smear every edge: neither may happen.
TEST(PrescaledSize, SmoothingNeverSkipsOrSmearsRowsAtAnyWindowSize) {
  // The sweep starts at the screen's own size because the texture does not shrink below 320x200: a
  // destination 150 wide would get 320, past the limit of 2 * 150.
  for (int w = 320; w <= 3840; w += 37) {
    for (int h = 200; h <= 2400; h += 41) {
      for (bool square : {false, true}) {
        const Rect dest = letterbox({w, h}, square, false);
        const Size texture = prescaled_size(dest);
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ASSERT_EQ(texture.w % 320, 0);
        ASSERT_EQ(texture.h % 200, 0);
        ASSERT_GE(texture.w, dest.w);
        ASSERT_GE(texture.h, dest.h);
        ASSERT_LT(texture.w, 2 * dest.w);
        ASSERT_LT(texture.h, 2 * dest.h);
      }
    }
  }
}

TEST(AxisSamples, WholeMultiplesAreExactCopies) {
  const std::vector<AxisSample> samples = axis_samples(200, 800, 4, true);
  ASSERT_EQ(samples.size(), 800u);
  for (int i = 0; i < 800; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(samples[static_cast<std::size_t>(i)].first, i / 4);
    EXPECT_EQ(samples[static_cast<std::size_t>(i)].weight, 0);
  }
}

// 200 rows over 240: each row gets its one or two whole pixels, and only the pixel
// where two rows meet is a blend of exactly those two.
TEST(AxisSamples, SharpBlendsOnlyAcrossRowEdges) {
  const std::vector<AxisSample> samples = axis_samples(200, 240, 2, true);
  std::vector<int> pure(200);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const AxisSample& s = samples[i];
    SCOPED_TRACE(i);
    // The weight is the share of second in 256ths, so 0 is purely first and 256 purely second.
    if (s.weight == 0 || s.weight == 256) {
      ++pure[static_cast<std::size_t>(s.weight == 0 ? s.first : s.second)];
    } else {
      EXPECT_EQ(s.second, s.first + 1);
    }
    if (i > 0) {
      EXPECT_GE(s.first, samples[i - 1].first);
    }
  }
  for (int row = 0; row < 200; ++row) {
    SCOPED_TRACE(row);
    EXPECT_LE(pure[static_cast<std::size_t>(row)], 2);
  }
  // The ends must sit on the first and last rows, with no blend reaching beyond the source.
  EXPECT_EQ(samples.front().first, 0);
  EXPECT_EQ(samples.back().first, 199);
}

TEST(AxisSamples, EveryTextRowGetsTheSameHeightWithinOnePixel) {
  // The eight pixel rows of a text cell must look alike: count the destination pixels
  // that are mostly each source row.
  for (int dest : {240, 600, 816, 960, 1080}) {
    SCOPED_TRACE(dest);
    // (dest + 199) / 200 rounds up to a whole multiple, as prescaled_size does for the rows: 816
    // gives 5.
    const std::vector<AxisSample> samples = axis_samples(200, dest, (dest + 199) / 200, true);
    std::vector<double> share(200);
    for (const AxisSample& s : samples) {
      // A blended pixel counts in part for both rows: weight 64 adds 0.75 to first and 0.25 to
      // second.
      share[static_cast<std::size_t>(s.first)] += (256 - s.weight) / 256.0;
      share[static_cast<std::size_t>(s.second)] += s.weight / 256.0;
    }
    for (double rows : share) EXPECT_NEAR(rows, dest / 200.0, 1.0);
  }
}

TEST(AxisSamples, NearestPicksOneSourcePixel) {
  const std::vector<AxisSample> samples = axis_samples(320, 1088, 4, false);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    ASSERT_EQ(samples[i].weight, 0) << i;
    // The expected source pixel lies under the destination pixel's centre: for i = 3, 3.5 * 320 /
    // 1088 = 1.03, so source pixel 1.
    ASSERT_EQ(samples[i].first, static_cast<int>((static_cast<double>(i) + 0.5) * 320 / 1088)) << i;
  }
}

TEST(DestSpan, CoversEveryPixelThatUsesTheSource) {
  const std::vector<AxisSample> samples = axis_samples(200, 240, 2, true);
  const Span span = dest_span(samples, 15, 16);  // the underline row of text row 2
  ASSERT_LT(span.begin, span.end);
  for (int i = 0; i < 240; ++i) {
    const AxisSample& s = samples[static_cast<std::size_t>(i)];
    // With weight 0 second adds nothing, so a pixel that merely names row 15 there must stay
    // outside the span.
    const bool uses = s.first == 15 || (s.weight > 0 && s.second == 15);
    EXPECT_EQ(uses, i >= span.begin && i < span.end) << i;
  }
  // Rows beyond the 200 of the source yield an empty span.
  EXPECT_EQ(dest_span(samples, 300, 310), (Span{0, 0}));
}

struct WindowSizeRow {
  std::string name;
  Size usable;
  bool square_pixels;
  Size expected;
};

// The limit is 85% of each side: 1050 rows allow 892, and 892 * 4 / 3 = 1189 columns. For 350x260
// that would leave 297 columns, fewer than 320, so the window takes the screen once. Where even
// that does not fit, the size is the letterbox fit to the whole desktop.
TEST(InitialWindowSize, IsTheLargestShownAspectInMostOfTheDesktop) {
  const std::vector<WindowSizeRow> rows = {
      {"wide desktop with a panel", {1920, 1050}, false, {1189, 892}},
      {"5:4 desktop", {1280, 1024}, false, {1088, 816}},
      {"square pixels", {1920, 1050}, true, {1427, 892}},
      {"small desktop gets the screen once", {350, 260}, false, {320, 240}},
      {"desktop smaller than the screen: the window fits it", {300, 200}, false, {267, 200}},
      {"the same with square pixels", {300, 180}, true, {288, 180}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(initial_window_size(row.usable, row.square_pixels), row.expected);
  }
}

}  // namespace
}  // namespace rt
