// The browser module: the suite's programs in one page.
#include <array>
#include <string_view>

#include "joiner/drill_program.h"
#include "runtime/web/browser_program.h"
#include "tense/drill_program.h"

int main() {
  static const std::array<rt::DrillProgram, 2> programs = {tense::drill_program(),
                                                           joiner::drill_program()};
  const auto find_program = [](std::string_view name) -> const rt::DrillProgram* {
    for (const rt::DrillProgram& program : programs) {
      if (program.name == name) return &program;
    }
    return nullptr;
  };
  return rt::run_in_page(find_program, "tense");
}
