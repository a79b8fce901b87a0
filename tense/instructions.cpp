// The instruction pages: the indicative mood, one worked example for each tense, and
// how the drill runs. The pupil steps on with the space bar at each banner.
#include <string>

#include "tense/tense_drill.h"

namespace tense {

namespace {
constexpr const char* kInstructionsHeading = "I N S T R U C T I O N S";
constexpr int kPageTopRow = 10;
constexpr int kUnderlineY = 80;  // top pixel row of text row 11
constexpr int kExampleBarY = 112;
}  // namespace

void TenseDrill::show_instructions() {
  instructions_opening_page();
  for (int k = 1; k <= kTenseCount; ++k) worked_example_page(tense_numbered(k));
  instructions_closing_page();
}

void TenseDrill::instructions_opening_page() {
  // Only row 10 is blanked: the title picture stays around the page's text.
  con_.locate(kPageTopRow, 1);
  con_.print_text(shell::kBlankLine, true);
  line_text = kInstructionsHeading;
  text_row = 7;
  print_centred();
  draw_sentence_frame();

  paragraph("The indicative mood is used to state a fact, to deny a fact, or to ask a question.",
            kPageTopRow, 3, 36, 0);
  pause();
  const int last_row = text_row;
  text_row = last_row + 1;
  draw_thin_bar();
  pause();
  paragraph("All six tenses are found in the indicative mood.", last_row + 4, 7, 30, 0);
  prompt_banner();
  clear_row = kPageTopRow;
  clear_below();
}

void TenseDrill::worked_example_page(Tense tense) {
  const std::string heading = tense_heading(tense);
  con_.locate(kPageTopRow, 1);
  con_.print_text(heading, true);
  con_.draw_line(8, kUnderlineY, 8 * static_cast<int>(heading.size()), kUnderlineY, 2,
                 rt::LineKind::Box);

  const WorkedExample& example = worked_example(tense);
  paragraph(std::string(example.sentence), 13, example.column, 36, 0);
  bar_y = kExampleBarY;
  draw_bar();
  paragraph(std::string(example.note), 17, 3, 36, 0);
  prompt_banner();
  clear_row = kPageTopRow;
  clear_below();
}

void TenseDrill::instructions_closing_page() {
  // The heading and its frame from the opening page are still on rows 6 to 8.
  line_text = kInstructionsHeading;
  text_row = 7;
  print_centred();

  paragraph("First, you must find the verb in each sentence, and type it in and press <ENTER>.",
            kPageTopRow, 3, 36, 1);
  int last_row = text_row;
  pause();
  paragraph("Next, you are to decide the tense of the verb.", last_row + 2, 3, 36, 1);
  last_row = text_row;
  pause();
  paragraph("You may have as many as 3 practice sentences before I keep your score.", last_row + 3,
            3, 36, 1);
  prompt_banner();
  clear_row = 6;
  clear_below();
}

}  // namespace tense
