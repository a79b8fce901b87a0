// The title picture with a results file's fault under it, and the way out to the menu.
#include "runtime/core/messages.h"
#include "runtime/core/suite_program.h"
#include "shell/lesson.h"

namespace shell {

void Lesson::show_title_picture() {
  draw_title_picture();
  // Comes after the picture, which would otherwise be drawn over the message.
  if (results_) show_results_fault(con_, results_->fault);
}

std::string results_fault_at_start(std::string_view program_name,
                                   const std::optional<std::string>& results_file) {
  // An empty text stands both for no file asked for and for no fault found.
  if (!results_file) return {};
  std::string fault = teacher::check_results_file(*results_file);
  if (!fault.empty()) rt::tell(program_name, fault);
  return fault;
}

void show_results_fault(rt::Console& console, const std::string& fault) {
  if (fault.empty()) return;
  constexpr int kFaultRow = rt::kTextRows;
  constexpr int kFaultCol = 2;
  console.locate(kFaultRow, kFaultCol);
  // Printed without a line end, which would scroll the picture on the last row.
  console.print_text(teacher::results_fault_line(fault, rt::kTextCols - kFaultCol), false);
}

// Does not return, so the banner's key loop can call it.
void Lesson::leave_to_menu() { con_.run_program(rt::kMenuProgram.name); }

// Returns, so the drill must then finish by itself.
void Lesson::end_for_menu() { con_.end_run_with(rt::kMenuProgram.name); }

}  // namespace shell
