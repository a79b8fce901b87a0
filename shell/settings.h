// What each drill sets differently in the lesson routines both drills carry. Each drill
// defines its own as constant data; the routines read it instead of asking which drill runs.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace shell {

struct Box {
  int x1, y1, x2, y2;
};

enum class Spacing { Double, Single };  // a blank row between a paragraph's lines, or none

enum class SentenceLayout { WrappedAndFramed, CentredOnRow8 };
enum class PraiseDisplay { CentredAtOnce, SlideThenCentred };
enum class ScoreReportStyle { BannerPictureHeading, ClearedBelowRow6 };
// Where the answer to a question kept on its line is typed: over its last blank, or after it.
enum class AnswerPlace { OnLastBlank, AfterQuestion };

// How text, pictures and pauses are laid out: what the layout routines read.
struct LayoutSettings {
  std::string_view picture_file;      // "tense.pic", "joiner.PIC"
  bool title_clears_screen;           // draw_title_picture clears first
  int centring_base;                  // 21 or 20
  bool centred_records_cursor;        // print_centred saves the cursor after its text
  std::string_view break_characters;  // " " or " -"
  bool paragraph_ends_with_line_end;  // last piece: line end (joiner) or cursor recorded (tense)
  bool wait_after_word_too_long;
  double pause_seconds;  // 1.5 or 2
  SentenceLayout sentence_layout;
};

struct DrillSettings {
  std::string_view program_name;  // "tense", "joiner"
  LayoutSettings layout;
  bool banner_clears_first;  // prompt_banner blanks from row 23 before drawing

  std::array<std::string_view, 6> praise_texts;
  PraiseDisplay praise_display;
  int praise_row;  // 19 or 18

  std::string_view practice_label;
  Box practice_box;
  int practice_col;  // 0: centred on row 24

  std::string_view another_example_text;
  Box another_example_box;
  AnswerPlace another_example_answer;

  ScoreReportStyle score_report_style;
  std::size_t score_name_limit;  // 0: the name as typed
  std::string_view count_word;   // " answers, " or " problems, "
  int score_row;
  Spacing score_spacing;
  int play_again_row;
};

}  // namespace shell
