// What marks practice: the label on row 24 and the question whether to take another.
#include "shell/lesson.h"

namespace shell {

namespace {

constexpr int kLabelRow = 24;

void fill_box(rt::Console& console, const Box& box) {
  console.draw_line(box.x1, box.y1, box.x2, box.y2, rt::kCyan, rt::LineKind::FilledBox);
}

}  // namespace

void Lesson::show_practice_label() {
  fill_box(con_, settings_.practice_box);
  if (settings_.practice_col != 0) {
    con_.locate(kLabelRow, settings_.practice_col);
    con_.print_text(settings_.practice_label, false);
    con_.locate(1, 1);
    return;
  }
  text_row = kLabelRow;
  line_text = std::string(settings_.practice_label);
  keep_on_line = 1;
  print_centred();
}

void Lesson::ask_another_example() {
  fill_box(con_, settings_.another_example_box);
  line_text = std::string(settings_.another_example_text);
  keep_on_line = 1;
  text_row = kLabelRow;
  print_centred();
  if (!settings_.another_example_reads_answer) {
    save_cursor();  // the drill reads the answer there itself
    return;
  }
  allowed_keys = "YyNn";
  save_cursor();
  con_.locate(saved_row, saved_col - 1);  // on the question's last blank
  max_length = 1;
  read_answer();
}

}  // namespace shell
