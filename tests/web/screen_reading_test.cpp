// What the page gives a screen reader: the changed rows' text, the pupil's typing left out.
#include "runtime/web/screen_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

// Feeds short runs of screens to a reader and compares the text it returns after each one. A step
// names just the rows that hold text, and a helper makes the full screen from it. What is read
// depends on the screens before, so one reader serves all the steps of a case, and the next case
// starts with a new one.
struct Step {
  std::vector<std::pair<int, std::string>> rows;  // 1-based row and its text; others blank
  int cursor_row;
  std::string expected;
};

ScreenRows screen_of(const Step& step) {
  ScreenRows rows;
  rows.fill(std::string(40, ' '));
  // Row numbers start at 1, so row 1 goes to index 0. The text replaces the 40 blanks and is not
  // padded back to full width.
  for (const auto& [row, text] : step.rows) rows[static_cast<std::size_t>(row - 1)] = text;
  return rows;
}

// Each case is a run of screens read in turn; each step names what must be read.
struct ReadingCase {
  std::string name;
  std::vector<Step> steps;
};

// A change on the cursor's row alone is silent when the prompt already stood there, as when "Ann"
// is typed on row 10. If row 9 changes along with cursor row 8, both are read, typed word
// included.
TEST(ScreenReading, ReadsTheChangedRowsOnly) {
  const std::string sentence = "    The owl was wise.";
  const std::vector<ReadingCase> cases = {
      {"a first screen reads every row with text, blanks squeezed",
       {{{{3, "  Linking   verbs  "}, {10, "Your first name? "}},
         10,
         "Linking verbs\nYour first name?"}}},
      {"the same screen again reads nothing",
       {{{{10, "Your first name? "}}, 10, "Your first name?"},
        {{{10, "Your first name? "}}, 10, ""}}},
      {"typing on the cursor's row is not read",
       {{{{10, "Your first name? "}}, 10, "Your first name?"},
        {{{10, "Your first name? Ann"}}, 10, ""}}},
      {"a prompt on a new row is read, though it is the only change",
       {{{{10, "Your first name? Ann"}}, 10, "Your first name? Ann"},
        {{{10, "Your first name? Ann"}, {12, "Your last name? "}}, 12, "Your last name?"}}},
      {"a new sentence and its prompt are read together, in order",
       {{{{5, "old"}}, 5, "old"},
        {{{5, sentence}, {8, "Linking verb? "}}, 8, "The owl was wise.\nLinking verb?"}}},
      {"a correction on the row being typed on is read with its other rows",
       {{{{8, "Linking verb? "}}, 8, "Linking verb?"},
        {{{8, "Linking verb? is"}, {9, "No: was"}}, 8, "Linking verb? is\nNo: was"}}},
      {"cells that are no character are left out, a row of them is not read",
       {{{{1, "########"}, {2, "##Title##"}}, 2, "Title"}}},
      {"accented letters come as UTF-8", {{{{4, "Ren\xE9"}}, 4, "Ren\xC3\xA9"}}},
  };
  for (const ReadingCase& reading_case : cases) {
    ScreenReading reading;
    for (std::size_t i = 0; i < reading_case.steps.size(); ++i) {
      const Step& step = reading_case.steps[i];
      // The call also hands the reader its next screen to compare with, so steps that expect no
      // text must still make it.
      EXPECT_EQ(reading.changed_text(screen_of(step), step.cursor_row), step.expected)
          << reading_case.name << ", step " << i + 1;
    }
  }
}

}  // namespace
}  // namespace rt
