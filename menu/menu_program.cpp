#include "menu/menu_program.h"

namespace menu {

rt::DrillProgram menu_program(std::span<const LessonChoice> lessons) {
  return {std::string(kProgramName), [lessons](rt::Console& console) {
            LessonMenu lesson_menu(console, lessons);
            lesson_menu.run();
          }};
}

}  // namespace menu
