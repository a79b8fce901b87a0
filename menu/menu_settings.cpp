#include "menu/menu_settings.h"

#include "menu/menu_program.h"

namespace menu {

// Laid out as tense is: centred on column 21, paragraphs broken at blanks, the cursor
// recorded after the last piece. The menu uses no praise, practice or score report.
const shell::DrillSettings& menu_settings() {
  static const shell::DrillSettings settings{
      .program_name = kProgramName,
      .picture_file = "menu.pic",
      .title_clears_screen = true,
      .centring_base = 21,
      .centred_records_cursor = false,
      .break_characters = " ",
      .paragraph_ends_with_line_end = false,
      .wait_after_word_too_long = false,
      .pause_seconds = 1.5,
      .sentence_layout = shell::SentenceLayout::WrappedAndFramed,
      .banner_clears_first = true,
      .praise_texts = {},
      .praise_display = shell::PraiseDisplay::CentredAtOnce,
      .praise_row = 19,
      .practice_label = {},
      .practice_box = {0, 0, 0, 0},
      .practice_col = 0,
      .another_example_text = {},
      .another_example_box = {0, 0, 0, 0},
      .another_example_reads_answer = false,
      .score_report_style = shell::ScoreReportStyle::BannerPictureHeading,
      .score_name_limit = 0,
      .count_word = {},
      .score_row = 0,
      .score_spacing = shell::Spacing::Double,
      .play_again_row = 0,
  };
  return settings;
}

}  // namespace menu
