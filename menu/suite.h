// The programs of the suite: the lesson menu and the two drills. The native executable
// and the browser build both start them from this table.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "menu/lesson_menu.h"
#include "runtime/core/suite_program.h"

namespace suite {

// The lessons the menu offers, in its order.
std::span<const menu::LessonChoice> lessons();

// Every program of the suite, the menu first.
std::span<const rt::DrillProgram> programs();

// The program of that name, or null.
const rt::DrillProgram* find_program(std::string_view name);

// What a start asks for: the program, and how many leading arguments named it.
struct StartChoice {
  const rt::DrillProgram* program;
  std::size_t skipped_args;
};

// Started under a program's name (the last part of argv[0]): that program. Otherwise a
// first argument naming one chooses it, and anything else starts the menu.
StartChoice choose_program(std::string_view invoked_as, std::span<const std::string> args);

}  // namespace suite
