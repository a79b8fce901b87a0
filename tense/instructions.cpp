// The instruction pages: the indicative mood, one worked example for each tense, and
// how the drill runs. The pupil steps on with the space bar at each banner.
#include <string>

#include "runtime/core/screen.h"
#include "tense/tense_drill.h"

namespace tense {

namespace {

constexpr std::string_view kInstructionsHeading = "I N S T R U C T I O N S";
constexpr int kHeadingRow = 7;
constexpr int kPageTopRow = 10;
constexpr int kUnderlineY = 80;  // top pixel row of text row 11
constexpr int kExampleBarY = 112;
constexpr int kTextLeft = 3;
constexpr int kTextWidth = 36;

}  // namespace

void TenseDrill::show_instructions() {
  instructions_opening_page();
  for (int k = 1; k <= kTenseCount; ++k) worked_example_page(tense_numbered(k));
  instructions_closing_page();
}

void TenseDrill::instructions_opening_page() {
  // Only row 10 is blanked: the title picture stays around the page's text.
  print_at(kPageTopRow, 1, shell::kBlankLine, shell::LineEnd::Ended);
  draw_sentence_frame(print_centred(kHeadingRow, kInstructionsHeading).row);
  con_.read_aloud().sentence(kInstructionsHeading);

  constexpr std::string_view kMood =
      "The indicative mood is used to state a fact, to deny a fact, or to ask a question.";
  constexpr std::string_view kSixTenses = "All six tenses are found in the indicative mood.";
  const int last_row =
      print_paragraph({.text = kMood, .row = kPageTopRow, .left = kTextLeft, .width = kTextWidth})
          .row;
  con_.read_aloud().more(kMood);
  pause();
  draw_thin_bar(last_row + 1);
  pause();
  print_paragraph({.text = kSixTenses, .row = last_row + 4, .left = 7, .width = 30});
  con_.read_aloud().more(kSixTenses);
  prompt_banner();
  clear_below(kPageTopRow);
}

void TenseDrill::worked_example_page(Tense tense) {
  const std::string heading = tense_heading(tense);
  print_at(kPageTopRow, 1, heading, shell::LineEnd::Ended);
  con_.read_aloud().sentence(heading);
  // Under the heading, from its second column (the first is its blank) to its end.
  con_.draw_line(rt::kCellSize, kUnderlineY, rt::kCellSize * static_cast<int>(heading.size()),
                 kUnderlineY, rt::kMagenta, rt::LineKind::Box);

  const WorkedExample& example = worked_example(tense);
  print_paragraph(
      {.text = example.sentence, .row = 13, .left = example.column, .width = kTextWidth});
  con_.read_aloud().more(example.sentence);
  draw_bar(kExampleBarY);
  print_paragraph({.text = example.note, .row = 17, .left = kTextLeft, .width = kTextWidth});
  con_.read_aloud().more(example.note);
  prompt_banner();
  clear_below(kPageTopRow);
}

void TenseDrill::instructions_closing_page() {
  // The heading and its frame from the opening page are still on rows 6 to 8.
  print_centred(kHeadingRow, kInstructionsHeading);
  con_.read_aloud().sentence(kInstructionsHeading);

  const auto single_spaced = [this](std::string_view text, int row) {
    con_.read_aloud().more(text);
    return print_paragraph({.text = text,
                            .row = row,
                            .left = kTextLeft,
                            .width = kTextWidth,
                            .spacing = shell::Spacing::Single})
        .row;
  };
  int last_row = single_spaced(
      "First, you must find the verb in each sentence, and type it in and press <ENTER>.",
      kPageTopRow);
  pause();
  last_row = single_spaced("Next, you are to decide the tense of the verb.", last_row + 2);
  pause();
  single_spaced("You may have as many as 3 practice sentences before I keep your score.",
                last_row + 3);
  prompt_banner();
  clear_below(6);
  con_.read_aloud().clear();  // the pages are gone: nothing of them is read any more
}

}  // namespace tense
