// The instruction pages, as the pupil sees them at each prompt banner: texts at their rows
// and columns, the frame, bars and underlines, and the blank screen they leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tense_pupil.h"

namespace tense_test {
namespace {

// One text expected on one page. The page number is also the index into the banners; row and
// column count from 1.
struct PageText {
  int page;  // 0 opening, 1 to 6 the worked examples, 7 closing
  int row;
  int col;
  std::string text;
};

// The text stands at the column with blank cells on both sides.
void expect_text_at(const ScreenRows& rows, const PageText& t) {
  // Blanks at the end of a table entry are dropped, but one at the start counts as part of the
  // text.
  const std::string shown = rtrim(t.text);
  // The added blanks stand in for neighbours beyond the screen's edges. They also shift the row by
  // one, so index col - 1 is the cell before the text: for column 1 that is the added blank, for
  // column 10 the cell in column 9. The two extra characters compared are the neighbours, so a
  // longer word in the same place fails.
  const std::string line = " " + rows[t.row - 1] + " ";
  EXPECT_EQ(line.substr(t.col - 1, shown.size() + 2), " " + shown + " ")
      << "page " << t.page << " row " << t.row << ": '" << rows[t.row - 1] << "'";
}

// Each test plays the scripted lesson anew and then only reads the screens kept from it.
class Instructions : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests may index lesson 0 and
  // banners 0 to 7 without checking again. Further banners after the eighth are allowed.
  void SetUp() override {
    rig.play();
    ASSERT_EQ(rig.pupil.lessons.size(), 1u);
    banners = rig.pupil.lessons[0].of("banner");
    ASSERT_GE(banners.size(), 8u);
  }

  PupilRig rig{36000.0, {Plan{true, 1, "r", "r", "n"}}};
  // Plain pointers to the snapshots of the lesson just played; the fixture does not own them, so
  // they are collected after play() and not before.
  std::vector<const Snapshot*> banners;
};

// Checks first that each text is in its place, then that pages 1 to 7 have no other rows of text
// between rows 9 and 22.
TEST_F(Instructions, EachPageShowsItsTextsAtTheirRowsAndColumns) {
  const std::string heading = "I N S T R U C T I O N S";
  // The tense headings start with a blank at column 1, so their first letter stands in column 2.
  const std::vector<PageText> texts = {
      {0, 7, 10, heading},
      {0, 10, 3, "The indicative mood is used to "},
      {0, 12, 3, "state a fact, to deny a fact, or to "},
      {0, 14, 3, "ask a question."},
      {0, 18, 7, "All six tenses are found in "},
      {0, 20, 7, "the indicative mood."},
      {1, 10, 1, " present tense"},
      {1, 13, 12, "I do my work."},
      {1, 17, 3, "The action is in the present and "},
      {1, 19, 3, "there is no helping verb."},
      {2, 10, 1, " past tense"},
      {2, 13, 7, "I did my work yesterday."},
      {2, 17, 3, "The action is in the past and there "},
      {2, 19, 3, "is no helping verb."},
      {3, 10, 1, " future tense"},
      {3, 13, 8, "I shall do my work tomorrow."},
      {3, 17, 3, "The action is in the future; "},
      {3, 19, 3, "`shall' is the helping verb."},
      {4, 10, 1, " present perfect tense"},
      {4, 13, 7, "I have done my work today."},
      {4, 17, 3, "`Have' is the helping verb. It is "},
      {4, 19, 3, "in the present tense."},
      {5, 10, 1, " past perfect tense"},
      {5, 13, 5, "I had done my work early today."},
      {5, 17, 3, "`Had' is the helping verb. It is in "},
      {5, 19, 3, "the past tense."},
      {6, 10, 1, " future perfect tense"},
      {6, 13, 3, "I shall have done my work before."},
      {6, 17, 3, "`Shall have' is the helping verb. "},
      {6, 19, 3, "It is in the future tense."},
      {7, 7, 10, heading},
      {7, 10, 3, "First, you must find the verb in "},
      {7, 11, 3, "each sentence, and type it in and "},
      {7, 12, 3, "press <ENTER>."},
      {7, 14, 3, "Next, you are to decide the tense "},
      {7, 15, 3, "of the verb."},
      {7, 18, 3, "You may have as many as 3 practice "},
      {7, 19, 3, "sentences before I keep your score."},
  };
  for (const PageText& t : texts) expect_text_at(banners[t.page]->rows, t);

  // Nothing else on the example and closing pages below the heading rows.
  const std::vector<std::vector<int>> text_rows = {{},
                                                   {10, 13, 17, 19},
                                                   {10, 13, 17, 19},
                                                   {10, 13, 17, 19},
                                                   {10, 13, 17, 19},
                                                   {10, 13, 17, 19},
                                                   {10, 13, 17, 19},
                                                   {10, 11, 12, 14, 15, 18, 19}};
  // The opening page is left out, which is why its list of rows is empty. Row 15 must be blank on
  // the example pages although a bar is drawn there: the bar is pixels, not text.
  for (int page = 1; page <= 7; ++page) {
    for (int row = 9; row <= 22; ++row) {
      const auto& used = text_rows[page];
      if (std::find(used.begin(), used.end(), row) != used.end()) continue;
      EXPECT_EQ(rtrim(banners[page]->rows[row - 1]), "") << "page " << page << " row " << row;
    }
  }
}

// Pixels count from 0 and a text row is 8 pixels high, so row r covers y from 8 * (r - 1) to 8 * r
// - 1. Most probes come in pairs, one on the shape and one just outside it, to fix its edges.
TEST_F(Instructions, BarsUnderlinesAndFramesStandAtTheirPixels) {
  const Snapshot& opening = *banners[0];
  EXPECT_EQ(opening.pixel(100, 41), 2);  // the frame around the heading on row 7
  EXPECT_EQ(opening.pixel(319, 50), 1);
  for (int y : {122, 124}) {
    EXPECT_EQ(opening.pixel(1, y), 1) << y;
    EXPECT_EQ(opening.pixel(315, y), 1) << y;
  }
  // The pixel rows just above and below the pair of lines are empty, so the lines are not part of
  // a thicker bar.
  EXPECT_EQ(opening.pixel(100, 121), 0);
  EXPECT_EQ(opening.pixel(100, 125), 0);

  // Lengths of the tense headings in page order, with the leading blank counted: " past tense" is
  // 11.
  const std::vector<int> heading_lengths = {14, 11, 13, 22, 19, 21};
  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const Snapshot& screen = *banners[page];
    // The underline runs from x = 8, where column 2 begins, to 8 times the length: 112 for the 14
    // characters of " present tense". It lies at y = 80, directly under row 10, and is one pixel
    // high.
    const int end = 8 * heading_lengths[page - 1];
    EXPECT_EQ(screen.pixel(7, 80), 0);
    EXPECT_EQ(screen.pixel(8, 80), 2);
    EXPECT_EQ(screen.pixel(end, 80), 2);
    EXPECT_EQ(screen.pixel(end + 1, 80), 0);
    EXPECT_EQ(screen.pixel(8, 81), 0);
    // Opposite corners of the bar, which is as high as text row 15, y 112 to 119; the next two
    // probes lie just beyond its right and lower edges.
    EXPECT_EQ(screen.pixel(1, 112), 1);
    EXPECT_EQ(screen.pixel(315, 119), 1);
    EXPECT_EQ(screen.pixel(316, 115), 0);
    EXPECT_EQ(screen.pixel(1, 120), 0);
    EXPECT_EQ(screen.pixel(100, 41), 2);  // the heading's frame stays for the whole run
  }
}

// Compares the screen at the question about instructions, before the pages, with the one at the
// first name, after them.
TEST_F(Instructions, LeaveTheScreenBlankBelowTheUntouchedHeaderBand) {
  const LessonLog& lesson = rig.pupil.lessons[0];
  const auto question = lesson.of("instructions");
  const auto names = lesson.of("first name");
  ASSERT_EQ(question.size(), 1u);
  ASSERT_EQ(names.size(), 1u);
  // The band is text rows 1 to 5. ASSERT stops at the first pixel that differs; EXPECT could
  // report up to 12,800 of them.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(names[0]->pixel(x, y), question[0]->pixel(x, y)) << x << "," << y;
    }
  }
  // The text rows alone would not show leftover drawing, hence the pixel probes after this loop.
  for (int row = 6; row <= 25; ++row) {
    const std::string expected = row == 10 ? " What is your first name?" : "";
    EXPECT_EQ(rtrim(names[0]->rows[row - 1]), expected) << "row " << row;
  }
  // Every third pixel is enough: an upright stroke three or more pixels long at the right edge
  // must meet one of them.
  for (int y = 40; y < 200; y += 3) {
    EXPECT_EQ(names[0]->pixel(319, y), 0) << y;  // no frame or picture left at the edge
  }
}

}  // namespace
}  // namespace tense_test
