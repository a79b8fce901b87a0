// How the joiner drill sets the lesson routines both drills carry.
#pragma once

#include "runtime/core/suite_program.h"
#include "shell/settings.h"

namespace joiner {

// Some values are tied to fixed numbers in the drill's own code. praise_row is 18, the row on
// which show_correction prints, so praise and correction appear in the same place. sentence_layout
// has to keep the sentence on row 8, because draw_centred_frame takes only the column and length
// from the line: its outlines stay at pixels 46 to 69, 47 to 68 and 48 to 67 from top to bottom.
inline constexpr shell::DrillSettings kLessonSettings{
    .program_name = rt::kJoinerProgram.name,
    .layout =
        {
            .picture_file = "joiner.PIC",
            .title_clears_screen = false,
            .centring_base = 20,
            .centred_records_cursor = false,
            .break_characters = " -",
            .paragraph_ends_with_line_end = true,
            .wait_after_word_too_long = true,
            .pause_seconds = 2.0,
            .sentence_layout = shell::SentenceLayout::CentredOnRow8,
        },
    .banner_clears_first = false,
    .praise_texts = {"Great!", "Fantastic!", "Super!", "Nice going!!", "Yes!  Yes!  Yes!",
                     "That's great!"},
    .praise_display = shell::PraiseDisplay::SlideThenCentred,
    .praise_row = 18,
    .practice_label = "Practice Sentence",
    .practice_box = {81, 180, 234, 195},
    .practice_col = 0,
    .another_example_text = " Another Example? (Y/N) ",
    .another_example_box = {48, 180, 260, 195},
    .another_example_answer = shell::AnswerPlace::AfterQuestion,
    .score_report_style = shell::ScoreReportStyle::ClearedBelowRow6,
    .score_name_limit = 0,
    .count_word = " problems, ",
    .score_row = 13,
    .score_spacing = shell::Spacing::Double,
    .play_again_row = 17,
};

}  // namespace joiner
