// The explanation after a wrong tense choice: its text and its lines for every record
// of the bank, and a sensible one for a verb that no rule fits.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/dump.h"
#include "runtime/headless/headless_backend.h"
#include "tense_pupil.h"

namespace tense_test {
namespace {

using tense::Tense;

// One expected screen for one record. Rows and columns count from 1, so line i belongs at row 16 +
// i * row_step: four lines at step 1 fill rows 16 to 19, three lines at step 2 stand on rows 16,
// 18 and 20.
struct ExplanationCase {
  int record;
  int column;                      // where every line starts
  int row_step;                    // 1 single-spaced, 2 with a blank row between lines
  // The trailing blanks matter: joined end to end, the lines must give the composed text, and
  // without the blank two words would run together at the break. The last line of a text has none.
  std::vector<std::string> lines;  // from row 16 on, each with its trailing blank
};

class Explanation : public ::testing::Test {
 protected:
  // The drill is started here, before a test body can ask it for a record or an explanation.
  Explanation() : backend(events, 36000.0), console(backend, backend, backend.events(), data_dir()), drill(console) {
    drill.start_up();
  }

  // Shows one explanation on an emptied screen and returns the text rows. Without the clearing,
  // lines of the record before would remain and fail the check for blank rows, since a test
  // explains many records with the same drill.
  ScreenRows explain(const tense::SentenceRecord& record) {
    console.clear_screen();
    drill.explain_tense(record);
    return rt::screen_text(console.screen());
  }

  // Rows 16 to 25 hold exactly the lines, at their rows and column, and nothing else.
  void expect_lines(const ScreenRows& rows, const ExplanationCase& c) {
    // One entry per screen row, the index being the row less one; entries that get no line stay
    // empty and so demand a blank row. At step 2 there is room for five lines, the fifth at index
    // 23.
    std::vector<std::string> expected(25);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      // Column 3 means two blanks before the text. Both sides are trimmed at the right, so blanks
      // that only fill up the row make no difference.
      expected[15 + i * c.row_step] = rtrim(std::string(c.column - 1, ' ') + c.lines[i]);
    }
    // The rows between and below the lines are compared too, so a line too many fails as surely as
    // a missing one. Rows 1 to 15 are not looked at.
    for (int row = 16; row <= 25; ++row) {
      EXPECT_EQ(rtrim(rows[row - 1]), expected[row - 1]) << "row " << row;
    }
  }

  // Keep this order: members are built as declared, and each constructor is handed the ones above
  // it, the stream to the backend, the backend to the console, the console to the drill.
  std::ostringstream events;
  rt::HeadlessBackend backend;
  rt::Console console;
  tense::TenseDrill drill;
};

// Covers records 1 to 24 twice over: the lines on the screen with their places, and the unbroken
// text they are cut from.
TEST_F(Explanation, EveryRecordOfTheBankGetsItsRuleTextAndLines) {
  // The four-line texts, those with `Will' or `Shall' alone, are single-spaced; the shorter ones
  // have a blank row between lines. The starting column differs as well, so a change of wording
  // can move a whole text.
  const std::vector<ExplanationCase> cases = {
      {1,
       3,
       1,
       {"`Will' indicates the future tense ", "and the verb, `will dock' has no ",
        "other auxiliary; it is in the ", "future tense."}},
      {2,
       3,
       2,
       {"`was' has no auxiliary and the ", "action is in the past so the verb ",
        "is in the past tense."}},
      {3,
       3,
       2,
       {"`sounds' has no auxiliary and the ", "action is in the present so the ",
        "verb is in the present tense."}},
      {4,
       6,
       2,
       {"`Has' is in the present tense, ", "so `has stopped' is in the ",
        "present perfect tense."}},
      {5,
       3,
       2,
       {"`spent' has no auxiliary and the ", "action is in the past so the verb ",
        "is in the past tense."}},
      {6,
       6,
       2,
       {"`Have' is in the present tense, ", "so `have eaten' is in the ",
        "present perfect tense."}},
      {7,
       3,
       2,
       {"`gives' has no auxiliary and the ", "action is in the present so the ",
        "verb is in the present tense."}},
      {8,
       6,
       2,
       {"`Will have' is in the future ", "tense; `will have written' is ",
        "in the future perfect tense."}},
      {9,
       3,
       2,
       {"`wrote' has no auxiliary and the ", "action is in the past so the verb ",
        "is in the past tense."}},
      {10,
       3,
       2,
       {"`asked' has no auxiliary and the ", "action is in the past so the verb ",
        "is in the past tense."}},
      {11,
       3,
       2,
       {"`have' has no auxiliary and the ", "action is in the present so the ",
        "verb is in the present tense."}},
      {12,
       3,
       2,
       {"`were' has no auxiliary and the ", "action is in the past so the verb ",
        "is in the past tense."}},
      {13,
       3,
       2,
       {"`helps' has no auxiliary and the ", "action is in the present so the ",
        "verb is in the present tense."}},
      {14,
       6,
       2,
       {"`Will have' is in the future ", "tense; `will have done' is in ",
        "the future perfect tense."}},
      {15,
       3,
       1,
       {"`Will' indicates the future tense ", "and the verb, `will return' has no ",
        "other auxiliary; it is in the ", "future tense."}},
      {16,
       3,
       2,
       {"`enforces' has no auxiliary and the ", "action is in the present so the ",
        "verb is in the present tense."}},
      {17, 3, 2, {"`Had' is in the past tense, so the ", "verb is in the past perfect tense."}},
      {18,
       3,
       2,
       {"`stood' has no auxiliary and the ", "action is in the past so the verb ",
        "is in the past tense."}},
      {19,
       3,
       1,
       {"`Will' indicates the future tense ", "and the verb, `will live' has no ",
        "other auxiliary; it is in the ", "future tense."}},
      {20,
       6,
       2,
       {"`Has' is in the present tense, ", "so `has promised' is in the ",
        "present perfect tense."}},
      {21,
       3,
       2,
       {"`had' has no auxiliary and the ", "action is in the past so the verb ",
        "is in the past tense."}},
      {22,
       3,
       2,
       {"`causes' has no auxiliary and the ", "action is in the present so the ",
        "verb is in the present tense."}},
      {23,
       4,
       1,
       {"`Shall' indicates the future tense ", "and the verb, `shall meet' has no ",
        "other auxiliary; it is in the ", "future tense."}},
      {24,
       6,
       2,
       {"`Have' is in the present tense, ", "so `have lived' is in the ",
        "present perfect tense."}},
  };
  for (const ExplanationCase& c : cases) {
    SCOPED_TRACE("record " + std::to_string(c.record));
    const ScreenRows rows = explain(drill.record(c.record));
    expect_lines(rows, c);
    // The lines are joined with nothing between them. Record 17 gives "..., so the " and "verb is
    // ...", which make the full sentence only because of the trailing blank.
    std::string text;
    for (const std::string& line : c.lines) text += line;
    EXPECT_EQ(tense::compose_explanation(drill.record(c.record)), text);
  }
}

// These records are made up here, with verbs whose form does not show the given tense or whose
// words stand apart in the sentence. The text then quotes the verb as the record spells it,
// capital included, and names the tense.
TEST_F(Explanation, AVerbThatNoRuleFitsIsStillNamedWithItsTense) {
  const std::vector<std::pair<tense::SentenceRecord, std::string>> cases = {
      {{"They go.", "go", Tense::Future}, "`go' is in the future tense."},
      {{"They be gone.", "be gone", Tense::PresentPerfect},
       "`be gone' is in the present perfect tense."},
      {{"Will they have gone?", "Will have gone", Tense::FuturePerfect},
       "`Will have gone' is in the future perfect tense."},
  };
  for (const auto& [record, text] : cases) {
    SCOPED_TRACE(record.verb);
    const ScreenRows rows = explain(record);
    EXPECT_EQ(tense::compose_explanation(record), text);
    // From row 16, column 3, a blank row between lines.
    EXPECT_EQ(rows[15].substr(0, 3), "  `");
    // Puts the text back together from row 16 and, if it is used, row 18, without the two blanks
    // of the margin. Trimming takes the blank at the break away, so one is added again. A third
    // line would not be read, and the comparison would fail.
    std::string shown = rtrim(rows[15].substr(2));
    if (!rtrim(rows[17]).empty()) shown += " " + rtrim(rows[17].substr(2));
    EXPECT_EQ(shown, text);
  }
}

}  // namespace
}  // namespace tense_test
