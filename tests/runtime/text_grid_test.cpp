// Text on the grid: cells painted whole, the cursor, step-left and bell codes, wrapping
// past column 40 and scrolling on row 25.
#include <gtest/gtest.h>

#include <string>

#include "runtime/headless/headless_console.h"
#include "text_screen.h"

namespace {

using text_screen::cell_shows;
using text_screen::row_text;

// Prints to a headless console, then reads the cells back from the pixels and checks where the
// cursor ended. Every test gets a fresh console with the cursor at row 1, column 1. Rows and
// columns count from 1 but pixels from 0, with 8 by 8 pixels a cell, so row 3, column 5 starts at
// pixel (32, 16).
class Text : public ::testing::Test {
 protected:
  rt::HeadlessConsole headless;
  // Both references point into headless, which must stay declared before them because members are
  // initialised in that order.
  rt::Console& console = headless.console;
  const rt::Screen& screen = headless.console.screen();

  void expect_cursor(int row, int col) {
    EXPECT_EQ(console.cursor_row(), row);
    EXPECT_EQ(console.cursor_col(), col);
  }
};

TEST_F(Text, CharacterPaintsItsWholeCellWhiteOnBlack) {
  console.draw_line(0, 0, 15, 7, 1, rt::LineKind::FilledBox);  // cyan under two cells
  console.print_text("A ", false);
  EXPECT_TRUE(cell_shows(screen, 1, 1, 'A'));
  EXPECT_TRUE(cell_shows(screen, 1, 2, ' '));  // the blank erases
  // The first pixel to the right of both cells: neither the box nor the text may spill over.
  EXPECT_EQ(screen.pixel(16, 0), 0);
  expect_cursor(1, 3);
}

TEST_F(Text, LocatePlacesAndClamps) {
  struct Row {
    int row, col, expected_row, expected_col;
  };
  // Row and column are clamped apart from each other: (-7, 40) becomes row 1 and keeps its column
  // 40.
  const Row rows[] = {{3, 5, 3, 5}, {0, 0, 1, 1}, {30, 50, 25, 40}, {-7, 40, 1, 40}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.row) + "," + std::to_string(row.col));
    console.locate(row.row, row.col);
    expect_cursor(row.expected_row, row.expected_col);
  }
  console.locate(3, 5);
  console.print_text("xy", false);
  EXPECT_TRUE(cell_shows(screen, 3, 5, 'x'));
  EXPECT_TRUE(cell_shows(screen, 3, 6, 'y'));
  expect_cursor(3, 7);
}

TEST_F(Text, LineEndGoesToColumnOneOfTheNextRow) {
  console.locate(4, 10);
  console.print_text("end", true);
  expect_cursor(5, 1);
  console.print_text("", true);
  expect_cursor(6, 1);
}

TEST_F(Text, StepLeftMovesBackWithoutDrawing) {
  // After "AB" the cursor is at column 3; the step takes it to column 2 and leaves the B there
  // until the C is painted over it.
  console.print_text("AB\x1d", false);
  expect_cursor(1, 2);
  EXPECT_TRUE(cell_shows(screen, 1, 2, 'B'));
  console.print_text("C", false);
  EXPECT_EQ(row_text(screen, 1), "AC");
  console.locate(2, 1);
  console.print_text("\x1d", false);  // at column 1 of row 2: back to the end of row 1
  expect_cursor(1, 40);
  console.locate(1, 1);
  console.print_text("\x1d", false);  // nowhere further back to go
  expect_cursor(1, 1);
}

TEST_F(Text, BellBeepsAndDrawsNothing) {
  // The literal is split because a hex escape takes in all hex digits that follow: "\x07b" would
  // be the single character 0x7B.
  console.print_text(
      "a\x07"
      "b",
      false);
  EXPECT_EQ(row_text(screen, 1), "ab");
  EXPECT_NE(headless.event_log().find("beep"), std::string::npos);
}

TEST_F(Text, PastColumnFortyGoesOnAtColumnOneOfTheNextRow) {
  console.locate(2, 39);
  console.print_text("abc", false);
  EXPECT_TRUE(cell_shows(screen, 2, 39, 'a'));
  EXPECT_TRUE(cell_shows(screen, 2, 40, 'b'));
  EXPECT_TRUE(cell_shows(screen, 3, 1, 'c'));
  expect_cursor(3, 2);
}

TEST_F(Text, FullRowWithLineEndMovesDownOnce) {
  console.locate(5, 1);
  // The fortieth character leaves the move to the next row pending, and the line end uses it up.
  // Moving for both would end on row 7.
  console.print_text(std::string(40, '='), true);
  expect_cursor(6, 1);
  console.print_text("next", false);
  EXPECT_EQ(row_text(screen, 6), "next");
}

TEST_F(Text, FullBottomRowWithoutLineEndDoesNotScroll) {
  console.locate(1, 1);
  console.print_text("top", false);
  console.locate(25, 1);
  // A wrap made at once, without waiting for another character, would scroll here and push "top"
  // off the screen.
  console.print_text(std::string(40, '-'), false);
  EXPECT_EQ(row_text(screen, 1), "top");
  EXPECT_EQ(row_text(screen, 25), std::string(40, '-'));
}

TEST_F(Text, LineEndOnTheBottomRowScrollsOneTextRow) {
  console.print_text("first", true);
  console.print_text("second", false);
  // Text row 2 covers pixel rows 8 to 15, so a scroll of 8 pixels takes this one from y 15 to y 7.
  console.draw_line(100, 15, 100, 15, 2);  // a pixel in row 2 moves up with the text
  // Gives the bottom row something beyond the text, so that the loop below would find pixels left
  // behind if scrolling did not blank the freed row.
  console.draw_line(0, 199, 319, 199, 1);
  console.locate(25, 1);
  console.print_text("bottom", true);
  EXPECT_EQ(row_text(screen, 1), "second");
  EXPECT_EQ(screen.pixel(100, 7), 2);
  EXPECT_EQ(row_text(screen, 24), "bottom");
  for (int y = 192; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(screen.pixel(x, y), 0) << x << "," << y;
  }
  expect_cursor(25, 1);
}

TEST_F(Text, WrapFromTheLastCellScrolls) {
  console.print_text("gone", false);
  console.locate(25, 40);
  // The a still fits in the last cell. The b needs a new row, so the screen scrolls first and the
  // a ends up on row 24.
  console.print_text("ab", false);
  EXPECT_EQ(row_text(screen, 1), "");
  EXPECT_TRUE(cell_shows(screen, 24, 40, 'a'));
  EXPECT_TRUE(cell_shows(screen, 25, 1, 'b'));
  expect_cursor(25, 2);
}

TEST_F(Text, ClearAndSetScreenBlankAndGoHome) {
  console.locate(9, 9);
  console.print_text("text", false);
  console.clear_screen();
  EXPECT_TRUE(text_screen::all_black(screen));
  expect_cursor(1, 1);
  console.locate(9, 9);
  // Fills the whole screen again, so that set_screen is tested on its own and not on what
  // clear_screen left black.
  console.draw_line(0, 0, 319, 199, 2, rt::LineKind::FilledBox);
  console.set_screen();
  EXPECT_TRUE(text_screen::all_black(screen));
  expect_cursor(1, 1);
}

TEST_F(Text, ShowCursorNeverMarksTheScreen) {
  console.locate(10, 10);
  // Showing the cursor changes the console's state but not the pixels, so text read back from the
  // screen is not disturbed by it.
  console.show_cursor();
  EXPECT_TRUE(console.cursor_shown());
  EXPECT_TRUE(text_screen::all_black(screen));
}

TEST_F(Text, PrintingBumpsTheScreenGeneration) {
  const auto before = screen.generation();
  console.print_text("x", false);
  // Only growth is required, not a step of exactly one.
  EXPECT_GT(screen.generation(), before);
}

}  // namespace
