// The title picture and the way out to the lesson menu.
#include "runtime/core/screen.h"
#include "runtime/core/suite_program.h"
#include "shell/lesson.h"

namespace shell {

void Lesson::show_title_picture() {
  if (settings_.title_clears_screen) con_.clear_screen();
  if (!con_.load_picture(settings_.picture_file)) {
    // The runtime has warned about the file; the drill goes on over a black picture.
    con_.draw_line(0, 0, rt::kScreenWidth - 1, rt::kScreenHeight - 1, rt::kBlack,
                   rt::LineKind::FilledBox);
  }
  con_.draw_line(0, 0, 3, 3, rt::kBlack, rt::LineKind::FilledBox);
  if (results_) show_results_fault(con_, results_->fault);
}

void show_results_fault(rt::Console& console, const std::string& fault) {
  if (fault.empty()) return;
  constexpr int kFaultRow = rt::kTextRows;
  constexpr int kFaultCol = 2;
  console.locate(kFaultRow, kFaultCol);
  console.print_text(teacher::results_fault_line(fault, rt::kTextCols - kFaultCol), false);
}

void Lesson::leave_to_menu() { con_.run_program(rt::kMenuProgram.name); }

}  // namespace shell
