// Praise, the practice label, the another-example question and the score report.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lesson_harness.h"

namespace shell_test {
namespace {

// Runs the parts of a lesson that surround its sentences and compares the text, box pixels, cursor
// and way of leaving with fixed values. Both drills go through the same Lesson methods, so what
// differs between them comes from their settings. Keys are queued before the call that reads them,
// random picks are foretold by a second console with the same seed, and the end of a run is caught
// by exit_of.
TEST(Percent, RoundsToTheNearestWholeNumberHalvesUp) {
  struct Case {
    int right, total, expected;
  };
  // The exact halves matter most: 1 of 8 is 12.5 and gives 13, 1 of 40 is 2.5 and gives 3, 1 of
  // 200 is 0.5 and gives 1. Rounding halves to the even number would give 12, 2 and 0.
  for (const Case& c : std::vector<Case>{{7, 20, 35},
                                         {1, 8, 13},
                                         {2, 3, 67},
                                         {0, 10, 0},
                                         {10, 10, 100},
                                         {1, 3, 33},
                                         {3, 8, 38},
                                         {1, 40, 3},
                                         {1, 200, 1}}) {
    EXPECT_EQ(shell::percent_of(c.right, c.total), c.expected) << c.right << " of " << c.total;
  }
}

TEST(NumberText, ABlankInTheSignPlace) {
  EXPECT_EQ(shell::number_text(5), " 5");
  EXPECT_EQ(shell::number_text(0), " 0");
  EXPECT_EQ(shell::number_text(20), " 20");
  EXPECT_EQ(shell::number_text(100), " 100");
}

// Columns count from 1. Tense's are 21 less half the text's length, a half rounded up: "Great!"
// stands at 21 - 3 = 18, "That's great!" at 14.5, so 15.
struct PraiseText {
  std::string text;
  int col;
};

// The six texts of each drill with the column where each stands centred.
const std::vector<PraiseText> kTensePraise = {
    {"Great!", 18},           {"Fantastic!", 16},   {"Super!", 18}, {"You're really going now!", 9},
    {"Yes!  Yes!  Yes!", 13}, {"That's great!", 15}};
// Joiner centres one column further left than tense: "Great!" at 20 - 3 = 17. The order of both
// tables must be the drill's own, since a pick is used as an index.
const std::vector<PraiseText> kJoinerPraise = {{"Great!", 17},           {"Fantastic!", 15},
                                               {"Super!", 17},           {"Nice going!!", 14},
                                               {"Yes!  Yes!  Yes!", 12}, {"That's great!", 14}};

// The pick a console with the same seed makes: floor(r * 6) + 1, as an index.
std::size_t predicted_pick(rt::Console& twin) {
  // Takes one number from the twin, so call it once for each praise() or the two consoles fall out
  // of step. A draw of 0.5 gives index 3, the fourth text.
  return static_cast<std::size_t>(std::floor(twin.random_unit() * 6));
}

TEST(Praise, TensePicksEachTextAtRandomCentredOnRow19) {
  Drill drill(tense_settings());
  rt::HeadlessConsole twin;
  drill.console().reseed(42);
  twin.console.reseed(42);
  std::set<std::size_t> seen;
  for (int i = 0; i < 80; ++i) {
    SCOPED_TRACE(i);
    // Blanks the row first, so that a short text is not compared together with the end of a longer
    // one from the pass before.
    drill.lesson.clear_below(19);
    drill.lesson.praise();
    const std::size_t pick = predicted_pick(twin.console);
    seen.insert(pick);
    const PraiseText& expected = kTensePraise[pick];
    // Row 19 is index 18 of the expected screen. The whole row is compared, so stray characters
    // beside the text fail too.
    ASSERT_EQ(drill.row(19), screen_with({{19, expected.col, expected.text}})[18]);
    EXPECT_EQ(drill.console().cursor_row(), 20);  // the line was ended
  }
  // The seed is fixed, so whether 80 passes reach all six texts does not vary from run to run.
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(drill.lesson.score().right, 0);  // practice counts nothing
}

TEST(Praise, CountsOnlyWhileScoring) {
  for (const auto* settings : {&tense_settings(), &joiner_settings()}) {
    SCOPED_TRACE(settings->program_name);
    Drill drill(*settings);
    drill.lesson.praise();
    EXPECT_EQ(drill.lesson.score().right, 0);
    // The same call is made before and after this line, so the point can come from nothing but the
    // scoring state.
    drill.lesson.start_scoring();
    drill.lesson.praise();
    EXPECT_EQ(drill.lesson.score().right, 1);
  }
}

// Remembers row 18 each time the screen is shown to the pupil.
class RecordingBackend : public rt::HeadlessBackend {
 public:
  using rt::HeadlessBackend::HeadlessBackend;
  // Blank rows are kept as well, because the slide is checked as pairs of a text frame and an
  // empty one.
  void present() override { shown_rows.push_back(rt::screen_text(screen())[17]); }
  std::vector<std::string> shown_rows;
};

TEST(Praise, JoinerSlidesAlongRow18ThenStandsCentredForTwoSeconds) {
  std::ostringstream events;
  RecordingBackend backend(events, kNoon);
  // Built by hand, since Drill makes its own backend and could not record the frames. The one
  // backend serves as both screen and keys.
  rt::Console console(backend, backend, backend.events(), {});
  TestLesson lesson(console, joiner_settings());
  rt::HeadlessConsole twin;
  console.reseed(7);
  twin.console.reseed(7);
  std::set<std::size_t> seen;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    // Frames are indexed from the start of this praise, so those of the pass before must go.
    backend.shown_rows.clear();
    console.locate(20, 1);
    console.print_text("BELOW", false);
    const double before = backend.virtual_seconds();
    lesson.praise();
    const std::size_t pick = predicted_pick(twin.console);
    seen.insert(pick);
    const std::string& text = kJoinerPraise[pick].text;

    // Six steps of two frames each. This must stop the test when there are fewer, as the loop
    // below reads up to index 11.
    ASSERT_GE(backend.shown_rows.size(), 12u);
    for (std::size_t step = 0; step < 6; ++step) {
      // The text starts at columns 3, 5, 7, 9, 11 and 13, and is wiped between steps.
      const int col = 3 + 2 * static_cast<int>(step);
      EXPECT_EQ(backend.shown_rows[2 * step], screen_with({{18, col, text}})[17]) << col;
      EXPECT_EQ(backend.shown_rows[2 * step + 1], std::string(40, ' ')) << col;
    }
    const auto rows = rt::screen_text(console.screen());
    EXPECT_EQ(rows[17], screen_with({{18, kJoinerPraise[pick].col, text}})[17]);
    EXPECT_EQ(rows[19], std::string(40, ' '));  // rows 18 to 25 were blanked first
    // Measured on the backend's virtual clock over the whole call, so the slide and the wait
    // together must stay under 2.05 seconds.
    const double waited = backend.virtual_seconds() - before;
    EXPECT_GE(waited, 2.0);
    EXPECT_LT(waited, 2.05);
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(PracticeLabel, TensePrintsAtColumn13OnACyanBox) {
  Drill drill(tense_settings());
  drill.lesson.show_practice_label();
  EXPECT_EQ(drill.text_at(24, 13, 13), "PRACTICE ITEM");
  // The box is checked just inside and just outside its edges. The text fills x 96 to 199 at 8
  // pixels a column, and row 24 fills y 184 to 191, so the box reaches 4 pixels above and below
  // it.
  EXPECT_EQ(drill.pixel(87, 180), 1);
  EXPECT_EQ(drill.pixel(210, 195), 1);
  EXPECT_EQ(drill.pixel(86, 180), 0);
  EXPECT_EQ(drill.pixel(211, 195), 0);
  EXPECT_EQ(drill.pixel(87, 196), 0);
  EXPECT_EQ(drill.console().cursor_row(), 1);
  EXPECT_EQ(drill.console().cursor_col(), 1);
}

TEST(PracticeLabel, JoinerCentresOnRow24AndStaysOnTheLine) {
  Drill drill(joiner_settings());
  drill.lesson.show_practice_label();
  EXPECT_EQ(drill.text_at(24, 12, 17), "Practice Sentence");
  EXPECT_EQ(drill.pixel(81, 180), 1);
  EXPECT_EQ(drill.pixel(234, 195), 1);
  EXPECT_EQ(drill.pixel(80, 180), 0);
  EXPECT_EQ(drill.pixel(235, 195), 0);
  // The 17 characters from column 12 end at column 28, so the cursor rests at 29, where tense
  // sends it home to row 1, column 1.
  EXPECT_EQ(drill.console().cursor_row(), 24);
  EXPECT_EQ(drill.console().cursor_col(), 29);
}

// The settings are held by reference, so they must outlive the case; the drills' constants do. The
// box's edges are themselves lit.
struct AnotherExampleCase {
  const shell::DrillSettings& settings;
  std::vector<std::string> keys;
  std::string expected;
  // The question on row 24 with the answer over it, from the question's first column.
  int col;
  std::string row_text;
  shell::Box box;
};

TEST(AnotherExample, EachDrillReadsTheAnswerWhereItsQuestionEnds) {
  // Keys other than Y and N are passed over, as is Enter before a letter. The first letter stands:
  // tense's later "y" does not replace "n". Enter then ends the answer, which is returned in the
  // case it was typed.
  const std::vector<AnotherExampleCase> cases = {
      // Tense types over the question's last blank.
      {tense_settings(),
       {"x", "\r", "n", "y", "\r"},
       "n",
       8,
       "  Another example? (Y/N) n",
       {50, 180, 270, 195}},
      // Joiner types right after it.
      {joiner_settings(),
       {"q", "Y", "n", "\r"},
       "Y",
       8,
       " Another Example? (Y/N) Y",
       {48, 180, 260, 195}},
  };
  for (const AnotherExampleCase& c : cases) {
    SCOPED_TRACE(c.settings.program_name);
    Drill drill(c.settings);
    for (const std::string& key : c.keys) drill.keys().push_key(key);
    EXPECT_EQ(drill.lesson.ask_another_example(), c.expected);
    EXPECT_EQ(drill.keys().queued_keys(), 0u);
    // One cell more than the text is read and must be blank, which shows that the second letter
    // left no trace after the answer.
    EXPECT_EQ(drill.text_at(24, c.col, c.row_text.size() + 1), c.row_text + " ");
    EXPECT_EQ(drill.pixel(c.box.x1, c.box.y1), 1);
    EXPECT_EQ(drill.pixel(c.box.x2, c.box.y2), 1);
    EXPECT_EQ(drill.pixel(c.box.x1 - 1, c.box.y1), 0);
    EXPECT_EQ(drill.pixel(c.box.x2 + 1, c.box.y2), 0);
  }
}

TEST(AnotherExample, EscapeLeavesForTheMenu) {
  for (const shell::DrillSettings* settings : {&tense_settings(), &joiner_settings()}) {
    SCOPED_TRACE(settings->program_name);
    Drill drill(*settings);
    drill.keys().push_key("\x1b");
    // This exit_of takes no console, so Escape has to end the run by throwing; a plain return
    // would count as a failure.
    expect_left_for_menu(exit_of([&] { drill.lesson.ask_another_example(); }));
  }
}

TEST(AnotherExample, JoinerRecordsTheCursorAfterTheQuestion) {
  Drill drill(joiner_settings());
  drill.keys().push_key("n");
  drill.keys().push_key("\r");
  drill.lesson.ask_another_example();
  EXPECT_EQ(drill.lesson.saved_cursor().row, 24);
  // The question fills 24 columns from column 8, its last blank included, so the answer starts at
  // 32. The place is the one before typing, not after it.
  EXPECT_EQ(drill.lesson.saved_cursor().col, 32);
}

struct TensePlayAgainCase {
  std::string typed;
  rt::ProgramExit::Kind kind;
};

TEST(ScoreReport, TenseShowsTheScoreOverThePictureAndAsksToPlayAgain) {
  // The whole typed answer decides: a lone Y or y restarts, while "yes" and an empty answer leave
  // for the menu just as N does.
  const std::vector<TensePlayAgainCase> cases = {
      {"Y\r", rt::ProgramExit::Kind::Restart},      {"y\r", rt::ProgramExit::Kind::Restart},
      {"N\r", rt::ProgramExit::Kind::RunProgram},   {"n\r", rt::ProgramExit::Kind::RunProgram},
      {"yes\r", rt::ProgramExit::Kind::RunProgram}, {"\r", rt::ProgramExit::Kind::RunProgram},
  };
  for (const TensePlayAgainCase& c : cases) {
    SCOPED_TRACE(c.typed);
    Drill drill(tense_settings());
    drill.console().locate(20, 1);
    drill.console().print_text("LEFT OVER", false);
    // Without this key the banner would take the first character of the answer.
    drill.keys().push_keys(" ");  // the banner first
    drill.keys().push_keys(c.typed);
    const rt::ProgramExit exit =
        exit_of(drill.console(), [&] { drill.lesson.score_report({.right = 7, .answers = 20}, "Ann"); });
    EXPECT_EQ(exit.kind, c.kind);
    if (c.kind == rt::ProgramExit::Kind::RunProgram) {
      EXPECT_EQ(exit.program, "menu");
    }

    // Drops the closing Enter, which leaves no mark on the screen: "yes\r" becomes "yes", and a
    // bare Enter becomes an empty text.
    const std::string answer = c.typed.substr(0, c.typed.size() - 1);
    // All 25 rows are compared, so this also proves that "LEFT OVER" on row 20 was cleared away.
    EXPECT_EQ(rt::screen_text(drill.screen()),
              screen_with({{7, 12, "Y O U R   S C O R E"},
                           {10, 2, "You got 7 right out of 20 answers, "},
                           {11, 2, "Ann.  That's 35%."},
                           {14, 2, "Do you want to play again? " + answer}}));
    // The data folder holds no pictures, so the event log is what shows that one was asked for.
    EXPECT_NE(drill.headless.event_log().find("picture tense.pic"), std::string::npos);
  }
}

TEST(ScoreReport, TenseCutsTheNameToEightCharacters) {
  struct Case {
    std::string name, shown;
  };
  // "Christopher" loses its last three letters, while "Jennifer" has exactly eight and stays
  // whole.
  for (const Case& c : std::vector<Case>{{"Christopher", "Christop"}, {"Jennifer", "Jennifer"}}) {
    SCOPED_TRACE(c.name);
    Drill drill(tense_settings());
    drill.keys().push_keys(" n\r");
    exit_of(drill.console(), [&] { drill.lesson.score_report({.right = 2, .answers = 3}, c.name); });
    EXPECT_EQ(drill.text_at(10, 1, 37), " You got 2 right out of 3 answers,   ");
    EXPECT_EQ(drill.row(11), screen_with({{11, 2, c.shown + ".  That's 67%."}})[10]);
  }
}

TEST(ScoreReport, TenseEscapeAtTheBannerLeavesForTheMenu) {
  Drill drill(tense_settings());
  drill.keys().push_keys("\x1b");
  expect_left_for_menu(exit_of(drill.console(), [&] { drill.lesson.score_report({.answers = 10}, ""); }));
  // Escape leaves before the picture is asked for, so the banner has to come first.
  EXPECT_EQ(drill.headless.event_log().find("picture"), std::string::npos);
}

struct JoinerPlayAgainCase {
  std::vector<std::string> keys;
  rt::ProgramExit::Kind kind;
  std::string shown;
};

TEST(ScoreReport, JoinerClearsBelowTheHeaderAndTakesOneKey) {
  // Joiner passes over keys that are not Y or N, Enter and an extended key among them, and shows
  // the first that is.
  const std::vector<JoinerPlayAgainCase> cases = {
      {{"x", "\r", "y"}, rt::ProgramExit::Kind::Restart, "y"},
      {{"Y"}, rt::ProgramExit::Kind::Restart, "Y"},
      {{"q", "N"}, rt::ProgramExit::Kind::RunProgram, "N"},
      {{extended(49), "n"}, rt::ProgramExit::Kind::RunProgram, "n"},
  };
  for (const JoinerPlayAgainCase& c : cases) {
    SCOPED_TRACE(c.shown);
    Drill drill(joiner_settings());
    // Text on rows 6 and 7 marks the boundary: the report must keep the first and blank the
    // second.
    drill.console().locate(6, 1);
    drill.console().print_text("HEADER", false);
    drill.console().locate(7, 1);
    drill.console().print_text("GONE", false);
    for (const std::string& key : c.keys) drill.keys().push_key(key);
    drill.keys().push_keys("\r");  // the one key ends the answer with Enter
    const rt::ProgramExit exit = exit_of(drill.console(), [&] {
      drill.lesson.score_report({.right = 1, .answers = 8}, "Alexandrina");  // not shortened
    });
    EXPECT_EQ(exit.kind, c.kind);
    if (c.kind == rt::ProgramExit::Kind::RunProgram) {
      EXPECT_EQ(exit.program, "menu");
    }

    // 1 of 8 is 12.5%, shown as 13%, and the name keeps all eleven letters where tense would cut
    // it to eight.
    EXPECT_EQ(rt::screen_text(drill.screen()),
              screen_with({{6, 1, "HEADER"},
                           {13, 2, "You got 1 right out of 8 problems, "},
                           {15, 2, "Alexandrina.  That's 13%."},
                           {17, 2, "Do you want to play again? " + c.shown}}));
    EXPECT_EQ(drill.headless.event_log().find("note"), std::string::npos);  // no banner
  }
}

TEST(ScoreReport, JoinerEscapeAtThePlayAgainQuestionLeavesForTheMenu) {
  Drill drill(joiner_settings());
  // No key goes before Escape here, as joiner's report reaches its question without waiting at a
  // banner.
  drill.keys().push_keys("\x1b");
  expect_left_for_menu(exit_of(drill.console(), [&] { drill.lesson.score_report({.answers = 10}, ""); }));
}

}  // namespace
}  // namespace shell_test
