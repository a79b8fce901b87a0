// The outlines and bars that set text off, and the blanking of the lower screen.
#include <cmath>

#include "runtime/core/screen.h"
#include "shell/lesson.h"

namespace shell {

namespace {

int whole_pixel(double coordinate) { return static_cast<int>(std::lround(coordinate)); }

}  // namespace

void Lesson::draw_sentence_frame() {
  const int y = 8 * saved_row + 5;
  con_.draw_line(5, 42, 315, y, rt::kWhite, rt::LineKind::Box);
  con_.draw_line(3, 41, 317, y + 1, rt::kMagenta, rt::LineKind::Box);
  // A cyan border with its corners cut off.
  con_.draw_line(5, 40, 315, 40, rt::kCyan);
  con_.draw_line_to(319, 43, rt::kCyan);
  con_.draw_line_to(319, y - 1, rt::kCyan);
  con_.draw_line_to(315, y + 2, rt::kCyan);
  con_.draw_line_to(5, y + 2, rt::kCyan);
  con_.draw_line_to(1, y - 1, rt::kCyan);
  con_.draw_line_to(1, 43, rt::kCyan);
  con_.draw_line_to(5, 40, rt::kCyan);
}

void Lesson::draw_bar() {
  con_.draw_line(1, bar_y, 315, bar_y + 7, rt::kCyan, rt::LineKind::FilledBox);
}

void Lesson::draw_thin_bar() {
  con_.draw_line(1, 8 * text_row + 2, 315, 8 * text_row + 4, rt::kCyan, rt::LineKind::FilledBox);
}

void Lesson::draw_word_box() {
  const int x0 = 8 * text_col - 10;
  const int y0 = 8 * text_row + 2;
  const double width = 8.7 * static_cast<double>(boxed_text.size());
  con_.draw_line(x0, y0, whole_pixel(x0 + width - 2), y0 - 13, rt::kMagenta, rt::LineKind::Box);
  con_.draw_line(x0 - 1, y0 - 1, whole_pixel(x0 + width - 1), y0 - 12, rt::kMagenta,
                 rt::LineKind::Box);
}

void Lesson::clear_below() {
  con_.draw_line(0, 8 * clear_row - 8, rt::kScreenWidth - 1, rt::kScreenHeight - 1, rt::kBlack,
                 rt::LineKind::FilledBox);
}

}  // namespace shell
