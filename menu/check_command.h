// `grammar-drills check FILE...`: teacher's bank files checked without starting a lesson.
// Every fault and one summary line per file on standard output; a wrong command line on
// standard error. The status: 0 when every file is ready, 1 when any has faults, 2 for a
// wrong command line.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "menu/lesson_menu.h"

namespace suite {

// The command's lines in the suite's usage.
std::string check_usage();

// The reports go to out; a wrong command line is told on standard error.
int check_command(std::span<const std::string> args, std::span<const menu::LessonChoice> lessons,
                  std::ostream& out);

}  // namespace suite
