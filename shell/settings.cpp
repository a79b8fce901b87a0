// The two drills' choices for the lesson routines, one table each.
#include "shell/settings.h"

namespace shell {

// The table is built at the first call and lives until the program ends, which the lesson relies
// on: it keeps a reference to it, not a copy.
const DrillSettings& tense_settings() {
  // count_word needs its blanks at both ends, because the score text is joined without adding one.
  // With the centring base 21, the 26 characters of the another-example question start in column
  // 21 - 13 = 8.
  static const DrillSettings settings{
      .program_name = "tense",
      .picture_file = "tense.pic",
      .title_clears_screen = true,
      .centring_base = 21,
      .centred_records_cursor = true,
      .break_characters = " ",
      .paragraph_ends_with_line_end = false,
      .wait_after_word_too_long = false,
      .pause_seconds = 1.5,
      .sentence_layout = SentenceLayout::WrappedAndFramed,
      .banner_clears_first = true,
      .praise_texts = {"Great!", "Fantastic!", "Super!", "You're really going now!",
                       "Yes!  Yes!  Yes!", "That's great!"},
      .praise_display = PraiseDisplay::CentredAtOnce,
      .praise_row = 19,
      .practice_label = "PRACTICE ITEM",
      .practice_box = {87, 180, 210, 195},
      .practice_col = 13,
      .another_example_text = "  Another example? (Y/N)  ",
      .another_example_box = {50, 180, 270, 195},
      .another_example_reads_answer = true,
      .score_report_style = ScoreReportStyle::BannerPictureHeading,
      .score_name_limit = 8,
      .count_word = " answers, ",
      .score_row = 10,
      .score_single_spaced = 1,
      .play_again_row = 14,
  };
  return settings;
}

const DrillSettings& joiner_settings() {
  // The hyphen among the break characters lets a line end after "well-" in "well-known". The
  // practice column 0 asks for centring: the 17 characters of the label start in column 20 - 8 =
  // 12. The praise list must hold six texts; a shorter one would still compile and leave empty
  // texts that praise could pick.
  static const DrillSettings settings{
      .program_name = "joiner",
      .picture_file = "joiner.PIC",
      .title_clears_screen = false,
      .centring_base = 20,
      .centred_records_cursor = false,
      .break_characters = " -",
      .paragraph_ends_with_line_end = true,
      .wait_after_word_too_long = true,
      .pause_seconds = 2.0,
      .sentence_layout = SentenceLayout::CentredOnRow8,
      .banner_clears_first = false,
      .praise_texts = {"Great!", "Fantastic!", "Super!", "Nice going!!", "Yes!  Yes!  Yes!",
                       "That's great!"},
      .praise_display = PraiseDisplay::SlideThenCentred,
      .praise_row = 18,
      .practice_label = "Practice Sentence",
      .practice_box = {81, 180, 234, 195},
      .practice_col = 0,
      .another_example_text = " Another Example? (Y/N) ",
      .another_example_box = {48, 180, 260, 195},
      .another_example_reads_answer = false,
      .score_report_style = ScoreReportStyle::ClearedBelowRow6,
      .score_name_limit = 0,
      .count_word = " problems, ",
      .score_row = 13,
      .score_single_spaced = 0,
      .play_again_row = 17,
  };
  return settings;
}

}  // namespace shell
