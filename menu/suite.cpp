#include "menu/suite.h"

#include <array>
#include <vector>

#include "joiner/drill_program.h"
#include "menu/menu_program.h"
#include "tense/drill_program.h"

namespace suite {

namespace {

constexpr std::array<menu::LessonChoice, 2> kLessons = {{
    {"tense", "The six tenses", tense::check_bank_file},
    {"joiner", "Linking verbs and predicate complements", joiner::check_bank_file},
}};

}  // namespace

std::span<const menu::LessonChoice> lessons() { return kLessons; }

std::span<const rt::DrillProgram> programs() {
  static const std::vector<rt::DrillProgram> table = {
      menu::menu_program(lessons()), tense::drill_program(), joiner::drill_program()};
  return table;
}

const rt::DrillProgram* find_program(std::string_view name) {
  for (const rt::DrillProgram& program : programs()) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

StartChoice choose_program(std::string_view invoked_as, std::span<const std::string> args) {
  const auto slash = invoked_as.rfind('/');
  const std::string_view name =
      slash == std::string_view::npos ? invoked_as : invoked_as.substr(slash + 1);
  if (const rt::DrillProgram* program = find_program(name)) return {program, 0};
  if (!args.empty()) {
    if (const rt::DrillProgram* program = find_program(args.front())) return {program, 1};
  }
  return {find_program(menu::kProgramName), 0};
}

}  // namespace suite
