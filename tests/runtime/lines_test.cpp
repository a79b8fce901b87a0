// draw_line: lines with both ends, box outlines and filled boxes, at and beyond the
// screen's edges, and the shared previous point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/headless/headless_console.h"

namespace {

// Draws through a headless console, then judges the screen in two ways: by counting the pixels of
// one colour over the whole screen, and by probing single pixels. A count shows stray or missing
// pixels that a few probes would not. The screen starts in colour 0, so a count in another colour
// takes in just what the test drew in it.
int count_colour(const rt::Screen& screen, int colour) {
  int n = 0;
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    for (int x = 0; x < rt::kScreenWidth; ++x) n += screen.pixel(x, y) == colour;
  }
  return n;
}

class Lines : public ::testing::Test {
 protected:
  // Declared before the two references below, which bind to its members and need it built first.
  // gtest makes a new fixture for each test, so no drawing carries over.
  rt::HeadlessConsole headless;
  rt::Console& console = headless.console;
  const rt::Screen& screen = headless.console.screen();
};

TEST_F(Lines, LineIncludesBothEndsInTheDefaultColour) {
  console.draw_line(10, 20, 14, 20);
  EXPECT_EQ(count_colour(screen, 3), 5);
  EXPECT_EQ(screen.pixel(10, 20), 3);
  EXPECT_EQ(screen.pixel(14, 20), 3);
}

TEST_F(Lines, ShallowLineHasOnePixelPerColumnNearTheIdealLine) {
  console.draw_line(0, 0, 10, 3, 1);
  EXPECT_EQ(count_colour(screen, 1), 11);
  for (int x = 0; x <= 10; ++x) {
    // Stays -1 in a column without a pixel, which fails the check below: in column 0, |-1 * 10 -
    // 0| is 10.
    int found = -1;
    for (int y = 0; y < 5; ++y) {
      if (screen.pixel(x, y) == 1) found = y;
    }
    // Ten times the distance from the ideal y = 3x / 10, so 5 means half a pixel. In column 5 the
    // ideal is 1.5, and row 1 or row 2 passes.
    EXPECT_LE(std::abs(found * 10 - x * 3), 5) << "column " << x;
  }
  EXPECT_EQ(screen.pixel(10, 3), 1);
}

TEST_F(Lines, DrawingBackwardsGivesTheSameEnds) {
  console.draw_line(30, 40, 2, 5, 2);
  EXPECT_EQ(screen.pixel(30, 40), 2);
  EXPECT_EQ(screen.pixel(2, 5), 2);
  EXPECT_EQ(count_colour(screen, 2), 36);  // one pixel per row of the steeper axis
}

TEST_F(Lines, LinesAlongAndBeyondTheEdgesAreClipped) {
  struct Row {
    const char* what;
    int x1, y1, x2, y2;
    int expected_count;
    int probe_x, probe_y;
  };
  const Row rows[] = {
      {"top edge", 0, 0, 319, 0, 320, 319, 0},
      {"bottom edge beyond both sides", -50, 199, 400, 199, 320, 0, 199},
      {"right edge beyond both ends", 319, -10, 319, 250, 200, 319, 100},
      {"diagonal from far outside", -100, -100, 299, 299, 200, 199, 199},
      {"wholly above", 0, -1, 319, -1, 0, 0, 0},
      {"wholly right", 320, 0, 320, 199, 0, 319, 0},
      {"corner to corner", 0, 0, 319, 199, 320, 319, 199},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new console for each row: the counts are in the same colour and would add up on a shared
    // screen.
    rt::HeadlessConsole fresh;
    fresh.console.draw_line(row.x1, row.y1, row.x2, row.y2);
    EXPECT_EQ(count_colour(fresh.console.screen(), 3), row.expected_count);
    if (row.expected_count > 0) {
      EXPECT_EQ(fresh.console.screen().pixel(row.probe_x, row.probe_y), 3);
    }
  }
}

TEST_F(Lines, BoxOutlineAroundTheWholeScreen) {
  console.draw_line(319, 199, 0, 0, 2, rt::LineKind::Box);
  // Two full rows of 320 and two columns of 198, whose end pixels already belong to the rows:
  // 1036.
  EXPECT_EQ(count_colour(screen, 2), 2 * 320 + 2 * 198);
  for (int x : {0, 160, 319}) {
    EXPECT_EQ(screen.pixel(x, 0), 2);
    EXPECT_EQ(screen.pixel(x, 199), 2);
  }
  EXPECT_EQ(screen.pixel(1, 1), 0);
  EXPECT_EQ(screen.pixel(318, 198), 0);
}

TEST_F(Lines, BoxPartlyOffScreenDrawsOnlyItsVisibleEdges) {
  // The right edge at 330 and the bottom at 210 are off the screen. Pulling the corners in to 319
  // and 199 would draw edges there and raise the count above 29.
  console.draw_line(300, 190, 330, 210, 1, rt::LineKind::Box);
  EXPECT_EQ(count_colour(screen, 1), 20 + 9);  // the top and left edges, sharing a corner
  EXPECT_EQ(screen.pixel(319, 190), 1);
  EXPECT_EQ(screen.pixel(300, 199), 1);
  EXPECT_EQ(screen.pixel(310, 195), 0);
}

TEST_F(Lines, FilledBoxWithCornersInAnyOrder) {
  console.draw_line(20, 15, 10, 5, 1, rt::LineKind::FilledBox);
  EXPECT_EQ(count_colour(screen, 1), 11 * 11);
  console.draw_line(-10, 195, 330, 250, 2, rt::LineKind::FilledBox);
  EXPECT_EQ(count_colour(screen, 2), 320 * 5);
  console.draw_line(0, 0, 319, 199, 0, rt::LineKind::FilledBox);
  EXPECT_EQ(count_colour(screen, 0), 320 * 200);
}

TEST_F(Lines, NextLineStartsAtThePreviousEndAlsoAfterAMacro) {
  console.draw_line(5, 5, 10, 5, 1);
  console.draw_line_to(10, 8, 2);
  EXPECT_EQ(screen.pixel(10, 5), 2);  // the shared point, drawn again in the new colour
  EXPECT_EQ(screen.pixel(10, 8), 2);
  // Moves the shared point without drawing, so the next line runs from (50, 50), not from (10, 8).
  console.draw_macro("bm50,50");
  console.draw_line_to(52, 50);
  EXPECT_EQ(screen.pixel(50, 50), 3);
  EXPECT_EQ(screen.pixel(52, 50), 3);
  console.draw_macro("r2");  // the macro goes on from the line's end
  EXPECT_EQ(screen.pixel(54, 50), 3);
}

TEST_F(Lines, DrawingBumpsTheScreenGeneration) {
  const auto before = screen.generation();
  console.draw_line(1, 1, 2, 2);
  EXPECT_GT(screen.generation(), before);
}

}  // namespace
