// The outlines and bars that set text off, the title picture, and the blanking of the
// lower screen.
#include <cmath>

#include "runtime/core/screen.h"
#include "runtime/core/text_grid.h"
#include "shell/layout.h"

namespace shell {

namespace {

constexpr int kBarLeft = 1;
constexpr int kBarRight = 315;

int whole_pixel(double coordinate) { return static_cast<int>(std::lround(coordinate)); }

// The top pixel row of a text row.
constexpr int top_of_row(int row) { return rt::kCellSize * (row - 1); }

}  // namespace

void Layout::draw_sentence_frame(int last_row) {
  const int y = rt::kCellSize * last_row + 5;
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

void Layout::draw_bar(int y) {
  con_.draw_line(kBarLeft, y, kBarRight, y + rt::kCellSize - 1, rt::kCyan, rt::LineKind::FilledBox);
}

void Layout::draw_thin_bar(int row) {
  const int below = rt::kCellSize * row;  // the first pixel row under text row `row`
  con_.draw_line(kBarLeft, below + 2, kBarRight, below + 4, rt::kCyan, rt::LineKind::FilledBox);
}

void Layout::draw_word_box(int row, int col, std::string_view boxed_text) {
  const int x0 = rt::kCellSize * col - 10;
  const int y0 = rt::kCellSize * row + 2;
  const double width = 8.7 * static_cast<double>(boxed_text.size());
  con_.draw_line(x0, y0, whole_pixel(x0 + width - 2), y0 - 13, rt::kMagenta, rt::LineKind::Box);
  con_.draw_line(x0 - 1, y0 - 1, whole_pixel(x0 + width - 1), y0 - 12, rt::kMagenta,
                 rt::LineKind::Box);
}

void Layout::draw_title_picture() {
  if (layout_.title_clears_screen) con_.clear_screen();
  if (!con_.load_picture(layout_.picture_file)) {
    // The runtime has warned about the file; the lesson goes on over a black picture.
    con_.draw_line(0, 0, rt::kScreenWidth - 1, rt::kScreenHeight - 1, rt::kBlack,
                   rt::LineKind::FilledBox);
  }
  con_.draw_line(0, 0, 3, 3, rt::kBlack, rt::LineKind::FilledBox);
}

void Layout::clear_below(int row) {
  con_.draw_line(0, top_of_row(row), rt::kScreenWidth - 1, rt::kScreenHeight - 1, rt::kBlack,
                 rt::LineKind::FilledBox);
}

}  // namespace shell
