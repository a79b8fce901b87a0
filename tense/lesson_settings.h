// How the tense drill sets the lesson routines both drills carry.
#pragma once

#include "runtime/core/suite_program.h"
#include "shell/settings.h"

namespace tense {

// TenseDrill's constructor passes this to shell::Lesson. The designated initialisers must stay in
// the order in which DrillSettings declares its fields, or the build fails. Texts and boxes must
// be changed together: "PRACTICE ITEM" is 13 characters of 8 pixels, so from column 13 it covers
// pixels 96 to 199, inside the box's 87 to 210. The score report shows 8 letters of a name, though
// the name field accepts 14.
inline constexpr shell::DrillSettings kLessonSettings{
    .program_name = rt::kTenseProgram.name,
    .layout =
        {
            .picture_file = "tense.pic",
            .title_clears_screen = true,
            .centring_base = 21,
            .centred_records_cursor = true,
            .break_characters = " ",
            .paragraph_ends_with_line_end = false,
            .wait_after_word_too_long = false,
            .pause_seconds = 1.5,
            .sentence_layout = shell::SentenceLayout::WrappedAndFramed,
        },
    .banner_clears_first = true,
    .praise_texts = {"Great!", "Fantastic!", "Super!", "You're really going now!",
                     "Yes!  Yes!  Yes!", "That's great!"},
    .praise_display = shell::PraiseDisplay::CentredAtOnce,
    .praise_row = 19,
    .practice_label = "PRACTICE ITEM",
    .practice_box = {87, 180, 210, 195},
    .practice_col = 13,
    .another_example_text = "  Another example? (Y/N)  ",
    .another_example_box = {50, 180, 270, 195},
    .another_example_answer = shell::AnswerPlace::OnLastBlank,
    .score_report_style = shell::ScoreReportStyle::BannerPictureHeading,
    .score_name_limit = 8,
    .count_word = " answers, ",
    .score_row = 10,
    .score_spacing = shell::Spacing::Single,
    .play_again_row = 14,
};

}  // namespace tense
