/*
 * Holds the table of programs and picks from it the one a start asks for. The table is built from
 * the lesson array, which is static, so the menu program can keep its span for the whole run.
 * choose_program looks names up through find_program, which walks that table.
 */
#include "menu/suite.h"

#include <array>
#include <vector>

#include "joiner/bank_check.h"
#include "joiner/drill_program.h"
#include "menu/menu_program.h"
#include "tense/bank_check.h"
#include "tense/drill_program.h"

namespace suite {

namespace {

constexpr std::array<menu::LessonChoice, 2> kLessons = {{
    // Each drill's check of a bank file, its records left out: the list keeps no more.
    {rt::kTenseProgram.name, "The six tenses",
     [](const std::string& file, std::uintmax_t first_bytes, teacher::FaultsWanted wanted)
         -> teacher::CheckedBank<> { return tense::check_bank(file, first_bytes, wanted); }},
    {rt::kJoinerProgram.name, "Linking verbs and predicate complements",
     [](const std::string& file, std::uintmax_t first_bytes, teacher::FaultsWanted wanted)
         -> teacher::CheckedBank<> { return joiner::check_bank(file, first_bytes, wanted); }},
}};

}  // namespace

std::span<const menu::LessonChoice> lessons() { return kLessons; }

std::span<const rt::DrillProgram> programs() {
  // Built on the first call and kept until exit, so the pointers find_program gives out stay good.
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
  // The name started under wins: "/usr/bin/tense" is cut to "tense" and skips no argument. With an
  // unknown name, a first argument "joiner" is skipped as 1, so the drill does not see it.
  if (const rt::DrillProgram* program = find_program(name)) return {program, 0};
  if (!args.empty()) {
    if (const rt::DrillProgram* program = find_program(args.front())) return {program, 1};
  }
  return {find_program(rt::kMenuProgram.name), 0};
}

}  // namespace suite
