// Centred lines, wrapped paragraphs and the sentence, read back from the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson_harness.h"
#include "runtime/core/text_grid.h"

namespace shell_test {
namespace {

// The old flag of the tables: 1 keeps the cursor on the line, anything else ends it.
shell::LineEnd line_end(int keep_on_line) {
  return keep_on_line == 1 ? shell::LineEnd::KeptOnLine : shell::LineEnd::Ended;
}

// 1 single-spaces the lines; 0 and 2 put a blank row between them.
shell::Spacing spacing(int single_spaced) {
  return single_spaced == 1 ? shell::Spacing::Single : shell::Spacing::Double;
}

// expected_col is 1-based and worked out by hand from the text's length. keep_on_line goes through
// line_end, so the row with 2 shows that a value other than 1 ends the line.
struct CentredCase {
  const char* name;
  const shell::DrillSettings& settings;
  std::string text;
  int row;
  int keep_on_line;
  int expected_col;
};

// The column is a base less half the length, halves rounded down: the base is 21 for tense and 20
// for joiner. "Great!" has 6 characters, so tense starts it at 21 - 3 = 18 and joiner at 17; "abc"
// gives 21 - 1 = 20 and 20 - 1 = 19. The widest texts here still start at column 1: 40 characters
// for tense (21 - 20) and 39 for joiner (20 - 19).
TEST(PrintCentred, StartsAtTheBaseLessHalfTheLength) {
  const std::vector<CentredCase> cases = {
      {"tense Great!", tense_settings(), "Great!", 19, 0, 18},
      {"joiner Great!", joiner_settings(), "Great!", 18, 0, 17},
      {"tense score heading", tense_settings(), "Y O U R   S C O R E", 7, 0, 12},
      {"tense long praise", tense_settings(), "You're really going now!", 19, 0, 9},
      {"joiner Nice going", joiner_settings(), "Nice going!!", 18, 0, 14},
      {"tense odd length", tense_settings(), "abc", 3, 0, 20},
      {"joiner odd length", joiner_settings(), "abc", 3, 0, 19},
      {"tense full row", tense_settings(), std::string(40, 'x'), 4, 0, 1},
      {"joiner widest", joiner_settings(), std::string(39, 'x'), 4, 0, 1},
      {"tense kept on line", tense_settings(), "  Another example? (Y/N)  ", 24, 1, 8},
      {"joiner kept on line", joiner_settings(), "Practice Sentence", 24, 1, 12},
      {"flag 2 is no keep", tense_settings(), "Super!", 5, 2, 18},
  };
  for (const CentredCase& c : cases) {
    SCOPED_TRACE(c.name);
    Drill drill(c.settings);
    auto& lesson = drill.lesson;
    // Has to come before the print, since expect_cursor_unrecorded below tells by this mark
    // whether print_centred recorded a cursor.
    drill.mark_cursor_unrecorded();
    const shell::CentredLine line = lesson.print_centred(c.row, c.text, line_end(c.keep_on_line));

    const int len = static_cast<int>(c.text.size());
    // The whole screen is compared, so a stray character on another row fails as surely as a wrong
    // column.
    EXPECT_EQ(rt::screen_text(drill.screen()), screen_with({{c.row, c.expected_col, c.text}}));
    EXPECT_EQ(line.row, c.row);
    EXPECT_EQ(line.col, c.expected_col);
    EXPECT_EQ(line.length, len);
    // The column just after the last character: "Great!" from column 18 ends at 24.
    const int end_col = c.expected_col + len;
    if (c.keep_on_line == 1) {
      EXPECT_EQ(drill.console().cursor_row(), c.row);
      EXPECT_EQ(drill.console().cursor_col(), end_col);
    } else {
      // Ending the line moves down by one row even when the text filled it: 40 characters on row 4
      // leave the cursor at row 5, column 1, not on row 6.
      EXPECT_EQ(drill.console().cursor_row(), c.row + 1);
      EXPECT_EQ(drill.console().cursor_col(), 1);
    }
    if (c.settings.layout.centred_records_cursor) {
      // A 40-character text from column 1 ends at 41, which is no column of the screen, so the
      // recorded place is checked just for texts that stop short of that.
      if (end_col <= rt::kTextCols) {
        EXPECT_EQ(lesson.saved_cursor().row, c.row);
        EXPECT_EQ(lesson.saved_cursor().col, end_col);
      }
    } else {
      expect_cursor_unrecorded(lesson);
    }
  }
}

// One paragraph and the screen it should leave. expected holds one entry for each printed line,
// with its trailing blank kept; expected_row is the row of the last one. Joiner rows put 0 in
// saved_row and saved_col, since run_paragraph_case does not read them for settings that end the
// paragraph with a line end.
struct ParagraphCase {
  const char* name;
  const shell::DrillSettings& settings;
  std::string text;
  int width;
  int left;
  int row;
  int single_spaced;
  std::vector<Placed> expected;
  int expected_row;
  int saved_row;  // tense only: the cursor after the last character
  int saved_col;
};

// Prints one case on a fresh drill, so neither the screen nor the recorded cursor carries over
// from the case before.
void run_paragraph_case(const ParagraphCase& c) {
  SCOPED_TRACE(c.name);
  Drill drill(c.settings);
  auto& lesson = drill.lesson;
  drill.mark_cursor_unrecorded();
  const shell::ParagraphEnd end = lesson.print_paragraph({.text = c.text,
                                                          .row = c.row,
                                                          .left = c.left,
                                                          .width = c.width,
                                                          .spacing = spacing(c.single_spaced)});

  EXPECT_EQ(rt::screen_text(drill.screen()), screen_with(c.expected));
  EXPECT_EQ(end.row, c.expected_row);
  // Two beeps go with a word too long, so silence shows that the wrap found a break each time it
  // needed one.
  EXPECT_EQ(drill.beeps(), 0);
  // With a line end after the last piece the recorded cursor must stay as it was marked; without
  // one it is the place after the last character. The score message's second line has 17
  // characters from column 2, so column 19 is recorded.
  if (c.settings.layout.paragraph_ends_with_line_end) {
    expect_cursor_unrecorded(lesson);
  } else {
    EXPECT_EQ(lesson.saved_cursor().row, c.saved_row);
    EXPECT_EQ(lesson.saved_cursor().col, c.saved_col);
  }
}

// The two blanks after "Ann." count: the text breaks at width 37 into 35 and 17 characters, 52 in
// all.
const std::string kAnnScore = "You got 7 right out of 20 answers, Ann.  That's 35%.";

TEST(PrintParagraph, BreaksAtTheRightmostBreakCharacterWithinTheWidth) {
  // Guards the constant itself: an edit that drops one of the double blanks would shift the
  // expected columns below.
  ASSERT_EQ(kAnnScore.size(), 52u);
  // A text is left whole just when it is shorter than the width. "abc defg" has 8 characters: at
  // width 9 it is one line, at width 8 it breaks after "abc ". "abc def " at width 8 breaks after
  // its last blank, and the empty rest still takes row 6. "Yes.  Go on now" at width 5 looks at
  // "Yes. ", then " Go o", then "on no", and so gives "Yes. ", " Go ", "on " and "now". Double
  // spacing adds 2 to the row for each break.
  const std::vector<ParagraphCase> cases = {
      {"score message single-spaced",
       tense_settings(),
       kAnnScore,
       37,
       2,
       10,
       1,
       {{10, 2, "You got 7 right out of 20 answers, "}, {11, 2, "Ann.  That's 35%."}},
       11,
       11,
       19},
      {"score message spacing 0",
       tense_settings(),
       kAnnScore,
       37,
       2,
       10,
       0,
       {{10, 2, "You got 7 right out of 20 answers, "}, {12, 2, "Ann.  That's 35%."}},
       12,
       12,
       19},
      {"score message spacing 2",
       tense_settings(),
       kAnnScore,
       37,
       2,
       10,
       2,
       {{10, 2, "You got 7 right out of 20 answers, "}, {12, 2, "Ann.  That's 35%."}},
       12,
       12,
       19},
      {"shorter than the width",
       tense_settings(),
       "Hi there",
       20,
       5,
       7,
       0,
       {{7, 5, "Hi there"}},
       7,
       7,
       13},
      {"one less than the width is whole",
       tense_settings(),
       "abc defg",
       9,
       2,
       5,
       1,
       {{5, 2, "abc defg"}},
       5,
       5,
       10},
      {"exact width ending in a blank moves to an empty line",
       tense_settings(),
       "abc def ",
       8,
       2,
       5,
       1,
       {{5, 2, "abc def "}},
       6,
       6,
       2},
      {"exact width is broken too",
       tense_settings(),
       "abc defg",
       8,
       2,
       5,
       0,
       {{5, 2, "abc "}, {7, 2, "defg"}},
       7,
       7,
       6},
      {"second of two blanks starts the next line",
       tense_settings(),
       "Yes.  Go on now",
       5,
       3,
       2,
       1,
       {{2, 3, "Yes. "}, {3, 3, " Go "}, {4, 3, "on "}, {5, 3, "now"}},
       5,
       5,
       6},
      {"joiner breaks after a hyphen",
       joiner_settings(),
       "well-known words",
       8,
       2,
       3,
       1,
       {{3, 2, "well-"}, {4, 2, "known "}, {5, 2, "words"}},
       5,
       0,
       0},
      {"joiner hyphen left of a blank is no break",
       joiner_settings(),
       "a-b cdefgh",
       8,
       2,
       3,
       0,
       {{3, 2, "a-b "}, {5, 2, "cdefgh"}},
       5,
       0,
       0},
      {"joiner score message double-spaced",
       joiner_settings(),
       "You got 7 right out of 20 problems, Ann.  That's 35%.",
       37,
       2,
       13,
       0,
       {{13, 2, "You got 7 right out of 20 problems, "}, {15, 2, "Ann.  That's 35%."}},
       15,
       0,
       0},
  };
  for (const ParagraphCase& c : cases) run_paragraph_case(c);
}

TEST(PrintParagraph, TenseLastPieceLeavesTheCursorOnTheLineJoinerEndsIt) {
  Drill tense(tense_settings());
  // Five characters are fewer than the width of 30, so there is one piece and the spacing plays no
  // part. It ends at column 4 + 5 = 9, where tense leaves the cursor.
  tense.lesson.print_paragraph({.text = "short", .row = 9, .left = 4, .width = 30});
  EXPECT_EQ(tense.console().cursor_row(), 9);
  EXPECT_EQ(tense.console().cursor_col(), 9);

  Drill joiner(joiner_settings());
  joiner.lesson.print_paragraph({.text = "short", .row = 9, .left = 4, .width = 30});
  EXPECT_EQ(joiner.console().cursor_row(), 10);
  EXPECT_EQ(joiner.console().cursor_col(), 1);
}

struct TooLongCase {
  const char* name;
  const shell::DrillSettings& settings;
  std::string text;
};

// At width 8 the first look sees "Supercal" or "well-kno", and neither holds a break for its
// drill: the hyphen counts for joiner, not for tense. Nothing of the text is drawn, and the
// message stands at column 1 of the row below the paragraph's, row 6 for row 5. The returned row
// stays 5, and no cursor is recorded.
TEST(PrintParagraph, WordTooLongRingsTwiceAndDropsTheRest) {
  const std::vector<TooLongCase> cases = {
      {"tense", tense_settings(), "Supercalifragilistic is long"},
      {"tense hyphen is no break", tense_settings(), "well-known words"},
      {"joiner", joiner_settings(), "Supercalifragilistic is long"},
  };
  for (const TooLongCase& c : cases) {
    SCOPED_TRACE(c.name);
    Drill drill(c.settings);
    auto& lesson = drill.lesson;
    drill.mark_cursor_unrecorded();
    // Queued beforehand, because joiner's wait would otherwise find no key and throw, as the next
    // test shows.
    drill.keys().push_keys("k");
    const shell::ParagraphEnd end = lesson.print_paragraph(
        {.text = c.text, .row = 5, .left = 3, .width = 8, .spacing = shell::Spacing::Single});

    EXPECT_EQ(rt::screen_text(drill.screen()), screen_with({{6, 1, "WORD TOO LONG"}}));
    EXPECT_EQ(drill.beeps(), 2);
    EXPECT_EQ(end.row, 5);
    expect_cursor_unrecorded(lesson);
    // tense goes on at once; joiner waits for a key and throws it away.
    EXPECT_EQ(drill.keys().queued_keys(), c.settings.layout.wait_after_word_too_long ? 0u : 1u);
  }
}

// With no key queued, the exception is the proof that joiner really asks for one after the
// message.
TEST(PrintParagraph, JoinerWaitsForAKeyAfterWordTooLong) {
  Drill drill(joiner_settings());
  EXPECT_THROW(drill.lesson.print_paragraph(
                   {.text = "Supercalifragilistic", .row = 5, .left = 3, .width = 8}),
               rt::KeysUsedUp);
}

// expected_below_header leaves out the word on row 1, which the test adds itself.
struct BottomCase {
  const char* name;
  const shell::DrillSettings& settings;
  std::string text;
  int row;
  int single_spaced;
  std::vector<Placed> expected_below_header;
  int expected_row;
  int beeps;
};

// A piece whose row would lie past 25 is dropped without a beep, and the returned row is the last
// one written. At width 6 the text makes three pieces: single-spaced from row 24 they would fall
// on 24, 25 and 26, so the third goes; double-spaced the second would already fall on 26. A word
// too long on row 25 has no row below for its message, but still rings twice.
TEST(PrintParagraph, NeverWritesBelowRow25NorScrolls) {
  const std::vector<BottomCase> cases = {
      {"joiner single-spaced onto row 25",
       joiner_settings(),
       "aaaa bbbb cccc",
       24,
       1,
       {{24, 2, "aaaa "}, {25, 2, "bbbb "}},
       25,
       0},
      {"tense single-spaced onto row 25",
       tense_settings(),
       "aaaa bbbb cccc",
       24,
       1,
       {{24, 2, "aaaa "}, {25, 2, "bbbb "}},
       25,
       0},
      {"joiner double-spaced past row 25",
       joiner_settings(),
       "aaaa bbbb cccc",
       24,
       0,
       {{24, 2, "aaaa "}},
       24,
       0},
      {"joiner last piece on row 25", joiner_settings(), "end", 25, 0, {{25, 2, "end"}}, 25, 0},
      {"tense last piece on row 25", tense_settings(), "end", 25, 0, {{25, 2, "end"}}, 25, 0},
      {"word too long on row 25", tense_settings(), "Supercalifragilistic", 25, 0, {}, 25, 2},
  };
  for (const BottomCase& c : cases) {
    SCOPED_TRACE(c.name);
    Drill drill(c.settings);
    drill.console().locate(1, 1);
    // A marker on the top row: if the screen scrolled by even one row, it would be gone and the
    // comparison would fail.
    drill.console().print_text("TOP", false);
    drill.keys().push_keys("k");  // for joiner's wait after WORD TOO LONG
    const shell::ParagraphEnd end = drill.lesson.print_paragraph(
        {.text = c.text, .row = c.row, .left = 2, .width = 6, .spacing = spacing(c.single_spaced)});

    std::vector<Placed> expected = c.expected_below_header;
    expected.push_back({1, 1, "TOP"});
    EXPECT_EQ(rt::screen_text(drill.screen()), screen_with(expected));
    EXPECT_EQ(end.row, c.expected_row);
    EXPECT_EQ(drill.beeps(), c.beeps);
  }
}

// The lines start at column 3 and are 36 wide, with a blank row between them. The second line has
// 32 characters, so the recorded cursor is at 3 + 32 = 35.
TEST(ShowSentence, TenseWrapsFromRow7AndFrames) {
  Drill drill(tense_settings());
  const shell::ShownSentence shown = drill.lesson.show_sentence(
      "Many a weary traveler has stopped to rest at this mountain spring.");
  // Columns 1 and 40 carry the frame.
  EXPECT_EQ(drill.text_at(7, 2, 38), " Many a weary traveler has stopped    ");
  // The row between the two lines must be blank: double spacing puts the second line on row 9.
  EXPECT_EQ(drill.text_at(8, 2, 38), std::string(38, ' '));
  EXPECT_EQ(drill.text_at(9, 2, 38), " to rest at this mountain spring.     ");
  EXPECT_EQ(shown.last_row, 9);
  EXPECT_EQ(drill.lesson.saved_cursor().row, 9);
  EXPECT_EQ(drill.lesson.saved_cursor().col, 35);
  // The frame's bottom edges: 6, 7 and 8 pixel rows below the last sentence line.
  EXPECT_EQ(drill.pixel(100, 77), 3);
  EXPECT_EQ(drill.pixel(100, 78), 2);
  EXPECT_EQ(drill.pixel(100, 79), 1);
  EXPECT_EQ(drill.pixel(100, 80), 0);
}

// A word wider than the sentence's lines ends it where it stood, with no cursor recorded:
// the frame still closes under that row, whatever row was recorded before.
TEST(ShowSentence, TenseFramesUnderTheRowTheSentenceEndedOn) {
  // Forty letters without a blank do not fit the 36 columns, so the sentence ends on its first
  // row, 7. That row ends at pixel row 55, which puts the edges at 61, 62 and 63.
  Drill drill(tense_settings());
  drill.mark_cursor_unrecorded();
  const shell::ShownSentence shown = drill.lesson.show_sentence(std::string(40, 'w'));
  EXPECT_EQ(shown.last_row, 7);
  expect_cursor_unrecorded(drill.lesson);
  // Looks at x = 200 because the message on row 8 covers pixel rows 56 to 63 for its 13
  // characters, x 0 to 103; at x = 100 a letter could be read in place of the frame.
  EXPECT_EQ(drill.pixel(200, 61), 3);
  EXPECT_EQ(drill.pixel(200, 62), 2);
  EXPECT_EQ(drill.pixel(200, 63), 1);
  EXPECT_EQ(drill.pixel(200, 64), 0);
}

// Joiner does not wrap: 22 characters centred from base 20 start at 20 - 11 = 9, and the line's
// place comes back in shown.line.
TEST(ShowSentence, JoinerCentresOnRow8) {
  Drill drill(joiner_settings());
  const shell::ShownSentence shown = drill.lesson.show_sentence("The soup tastes salty.");
  EXPECT_EQ(rt::screen_text(drill.screen()), screen_with({{8, 9, "The soup tastes salty."}}));
  EXPECT_EQ(shown.line.col, 9);
  EXPECT_EQ(shown.line.length, 22);
  EXPECT_EQ(drill.pixel(100, 40), 0);  // no frame of the shell's own
}

TEST(SaveCursor, RestoreGoesBackToTheRecordedPlace) {
  Drill drill(joiner_settings());
  drill.console().locate(24, 32);
  drill.lesson.save_cursor();
  // Moves the cursor away, so that a restore_cursor that did nothing would be noticed.
  drill.console().locate(3, 3);
  drill.lesson.restore_cursor();
  EXPECT_EQ(drill.console().cursor_row(), 24);
  EXPECT_EQ(drill.console().cursor_col(), 32);
}

// clock is the time of day at the start, in seconds since midnight; length is how long the drill
// should pause.
struct PauseCase {
  const char* name;
  const shell::DrillSettings& settings;
  double clock;
  double length;
};

TEST(Pause, EndsAfterItsLengthAlsoAcrossMidnight) {
  const std::vector<PauseCase> cases = {
      {"tense at noon", tense_settings(), kNoon, 1.5},
      {"joiner at noon", joiner_settings(), kNoon, 2.0},
      {"tense across midnight", tense_settings(), 86399.5, 1.5},
      {"joiner across midnight", joiner_settings(), 86399.0, 2.0},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Drill drill(c.settings, c.clock);
    drill.keys().set_max_idle_steps(1000);  // a pause that never ends fails instead of hanging
    // Keys are waiting before the pause begins, so a pause that a key could cut short would miss
    // its lower bound.
    drill.keys().push_keys("ab");
    drill.lesson.pause();
    // virtual_seconds runs on past midnight, so the difference is the time waited even in the
    // midnight cases.
    const double waited = drill.keys().virtual_seconds() - c.clock;
    EXPECT_GE(waited, c.length);
    EXPECT_LT(waited, c.length + 0.05);
    EXPECT_EQ(drill.keys().queued_keys(), 2u);  // keys typed meanwhile wait for the next reader
  }
}

}  // namespace
}  // namespace shell_test
