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
  // The box goes first, or it would cover the words printed over it.
  fill_box(con_, settings_.practice_box);
  if (settings_.practice_col != 0) {
    print_at(kLabelRow, settings_.practice_col, settings_.practice_label);
    // Takes the cursor away from row 24, where the label has just been printed.
    con_.locate(1, 1);
    return;
  }
  print_centred(kLabelRow, settings_.practice_label, LineEnd::KeptOnLine);
}

std::string Lesson::ask_another_example() {
  fill_box(con_, settings_.another_example_box);
  print_centred(kLabelRow, settings_.another_example_text, LineEnd::KeptOnLine);
  con_.read_aloud().question(settings_.another_example_text);
  // Saved here for both drills, since print_centred records the cursor only where the settings ask
  // for it. The answer itself may start one column further left, over the question's last blank.
  save_cursor();
  const int back = settings_.another_example_answer == AnswerPlace::OnLastBlank ? 1 : 0;
  con_.locate(saved_cursor().row, saved_cursor().col - back);
  return read_answer(kYesOrNo);
}

}  // namespace shell
