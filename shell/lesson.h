// The lesson routines both drills carry: text layout on the grid, the answer field,
// the prompt banner and jingle, praise, the practice label, the another-example
// question, the score report, the title picture and the way out to the menu.
//
// The routines take no arguments and return nothing: caller and routine share the
// state below, and later calls rely on what earlier ones left (the column of the last
// centred line, the row of the last paragraph line). One Lesson lives for one run.
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/console.h"
#include "shell/settings.h"

namespace shell {

// A whole row of blanks, to wipe a row of the text grid.
inline constexpr std::string_view kBlankLine = "                                        ";
static_assert(kBlankLine.size() == rt::kTextCols);

// Layout state of the text routines.
struct LayoutState {
  std::string line_text;
  int text_row = 0;
  int text_col = 0;
  int text_len = 0;
  int keep_on_line = 0;
  std::string para_text;
  int para_width = 0;
  int para_left = 0;
  int single_spaced = 0;
  int saved_row = 0;
  int saved_col = 0;
  int clear_row = 0;
  int bar_y = 0;
  std::string boxed_text;
};

// The answer field's inputs and result.
struct AnswerState {
  std::string allowed_keys;  // empty: the default key set
  int max_length = 1;
  std::string answer_text;
  std::string answer_key;
};

// The drill state the lesson frame reads and changes.
struct DrillState {
  int score_mode = 0;  // 0 practising, 5 scoring
  int right_count = 0;
  int answer_count = 0;
  int scored_count = 0;
  std::string first_name;
  std::string last_name;
  int percent = 0;
  std::string banner_key;
};

class Lesson : public LayoutState, public AnswerState, public DrillState {
 public:
  Lesson(rt::Console& console, const DrillSettings& settings);
  virtual ~Lesson() = default;

  // Screen text layout.
  void print_centred();
  void print_paragraph();
  void show_sentence(std::string_view sentence);
  void draw_sentence_frame();
  void draw_bar();
  void draw_thin_bar();
  void draw_word_box();
  void clear_below();
  void save_cursor();
  void restore_cursor();
  void pause();

  // Answer field.
  void read_answer();

  // Prompt banner and jingle.
  void prompt_banner();

  // Lesson frame.
  void praise();
  void show_practice_label();
  void ask_another_example();
  [[noreturn]] void score_report();

  // Title picture and exit.
  void show_title_picture();
  [[noreturn]] void leave_to_menu();

  const DrillSettings& settings() const { return settings_; }
  rt::Console& console() { return con_; }

 protected:
  // Polls until a key comes, resting between polls; the key text.
  std::string wait_for_key();

  rt::Console& con_;
  const DrillSettings& settings_;

 private:
  void print_final_piece(bool on_last_row);
  void report_word_too_long();
  bool answer_key_allowed() const;
  void erase_answer_character();
  void slide_praise(const std::string& message);
  std::string score_message() const;
  [[noreturn]] void score_report_with_banner();
  [[noreturn]] void score_report_below_header();
};

// A number joined into a text: a blank then its digits, 5 -> " 5".
std::string number_text(int n);
// floor(right / total * 100 + 0.5)
int percent_of(int right, int total);

}  // namespace shell
