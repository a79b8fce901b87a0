// The lesson menu as a program the runtime can start.
#pragma once

#include <span>
#include <string_view>

#include "menu/lesson_menu.h"
#include "runtime/core/suite_program.h"

namespace menu {

// Each run builds a fresh menu offering these lessons (they must outlive the program).
rt::DrillProgram menu_program(std::span<const LessonChoice> lessons);

}  // namespace menu
