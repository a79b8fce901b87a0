// The browser module: the suite's programs in one page, the lesson menu unless the page
// names another, with the page's own goodbye and bank faults screens.
#include <string>
#include <vector>

#include "menu/bank_file_check.h"
#include "menu/page_screens.h"
#include "menu/suite.h"
#include "runtime/web/browser_program.h"

namespace {

std::vector<std::string> drill_names() {
  std::vector<std::string> names;
  for (const menu::LessonChoice& lesson : suite::lessons()) names.emplace_back(lesson.program);
  return names;
}

}  // namespace

int main() {
  return rt::run_in_page(
      {suite::find_program, rt::kMenuProgram.name, drill_names(),
       menu::misnamed_bank_fault(suite::lessons()), menu::show_goodbye,
       [](rt::Console& console, std::string_view faults, bool stays, bool misnamed) {
         menu::show_bank_faults(console, faults,
                                stays ? menu::FaultsEnd::StaysShown : menu::FaultsEnd::KeyGoesOn,
                                misnamed ? menu::FaultsOf::FileName : menu::FaultsOf::Sentences);
       }});
}
