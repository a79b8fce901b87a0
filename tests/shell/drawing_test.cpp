// The frame, bars and word box of tense, and the blanking of the lower screen.
#include <gtest/gtest.h>

#include <vector>

#include "lesson_harness.h"

namespace shell_test {
namespace {

struct PixelCase {
  int x;
  int y;
  int colour;
};

void expect_pixels(const Drill& drill, const std::vector<PixelCase>& pixels) {
  for (const PixelCase& p : pixels) {
    EXPECT_EQ(drill.pixel(p.x, p.y), p.colour) << "pixel (" << p.x << ", " << p.y << ")";
  }
}

TEST(DrawSentenceFrame, ThreeOutlinesWithCutCorners) {
  Drill drill(tense_settings());
  drill.lesson.draw_sentence_frame(9);  // Y = 77
  expect_pixels(drill, {
                           // top edges: cyan, magenta, white
                           {100, 40, 1},
                           {100, 41, 2},
                           {100, 42, 3},
                           {100, 43, 0},
                           // bottom edges: white, magenta, cyan
                           {100, 76, 0},
                           {100, 77, 3},
                           {100, 78, 2},
                           {100, 79, 1},
                           {100, 80, 0},
                           // sides: cyan at 1 and 319, magenta at 3 and 317, white at 5 and 315
                           {0, 60, 0},
                           {1, 60, 1},
                           {2, 60, 0},
                           {3, 60, 2},
                           {5, 60, 3},
                           {315, 60, 3},
                           {317, 60, 2},
                           {319, 60, 1},
                           // the cyan border's corners are cut
                           {1, 40, 0},
                           {319, 40, 0},
                           {5, 40, 1},
                           {315, 40, 1},
                           {319, 43, 1},
                           {319, 76, 1},
                           {315, 79, 1},
                           {319, 79, 0},
                           {1, 79, 0},
                       });
}

TEST(DrawBar, FillsOneTextRowFromX1To315) {
  Drill drill(tense_settings());
  drill.lesson.draw_bar(112);
  expect_pixels(drill, {{1, 112, 1},
                        {315, 119, 1},
                        {160, 115, 1},
                        {0, 112, 0},
                        {316, 112, 0},
                        {1, 111, 0},
                        {1, 120, 0}});
}

TEST(DrawThinBar, ThreePixelRowsInTheNextTextRow) {
  Drill drill(tense_settings());
  drill.lesson.draw_thin_bar(10);
  expect_pixels(drill,
                {{1, 81, 0}, {1, 82, 1}, {315, 84, 1}, {1, 85, 0}, {0, 83, 0}, {316, 83, 0}});
}

TEST(DrawWordBox, TwoMagentaOutlinesWithBlankOuterCorners) {
  Drill drill(tense_settings());
  // Text pixel rows 72..79, columns from 32; "sat." is 34.8 pixels wide.
  drill.lesson.draw_word_box(10, 5, "sat.");
  expect_pixels(drill, {
                           // left edges 2 and 3 pixels left of the text
                           {28, 75, 0},
                           {29, 75, 2},
                           {30, 75, 2},
                           {31, 75, 0},
                           // top edges 2 and 3 above the row, bottom 2 and 3 below
                           {45, 68, 0},
                           {45, 69, 2},
                           {45, 70, 2},
                           {45, 71, 0},
                           {45, 80, 0},
                           {45, 81, 2},
                           {45, 82, 2},
                           {45, 83, 0},
                           // right edges at 63 and 64
                           {62, 75, 0},
                           {63, 75, 2},
                           {64, 75, 2},
                           {65, 75, 0},
                           // the frame's outer corners stay blank
                           {29, 69, 0},
                           {29, 82, 0},
                           {64, 69, 0},
                           {64, 82, 0},
                       });
}

TEST(ClearBelow, BlanksFromItsRowToTheBottomAndLeavesTheCursor) {
  Drill drill(tense_settings());
  drill.console().draw_line(0, 0, 319, 199, 3, rt::LineKind::FilledBox);
  drill.console().locate(4, 9);
  drill.lesson.clear_below(23);
  for (int y = 0; y < 200; ++y) {
    const int expected = y >= 176 ? 0 : 3;
    EXPECT_EQ(drill.pixel(0, y), expected) << "y " << y;
    EXPECT_EQ(drill.pixel(319, y), expected) << "y " << y;
  }
  EXPECT_EQ(drill.console().cursor_row(), 4);
  EXPECT_EQ(drill.console().cursor_col(), 9);
}

}  // namespace
}  // namespace shell_test
