#include "menu/menu_program.h"

#include "runtime/core/messages.h"
#include "runtime/start/options.h"
#include "shell/layout.h"

namespace menu {

rt::DrillProgram menu_program(std::span<const LessonChoice> lessons) {
  return {std::string(rt::kMenuProgram.name), std::string(rt::kMenuProgram.title),
          [lessons](rt::Console& console) {
            LessonMenu lesson_menu(console, lessons);
            lesson_menu.run();
          },
          // The banks are looked for afresh each time the menu comes back, so a file the
          // teacher has just put in or mended shows at once.
          [lessons](const rt::LessonFiles& files) -> rt::FilesTaken {
            // Refused as an unknown option is: a bank given here would be dropped unseen.
            if (files.bank) {
              const std::string name(rt::kMenuProgram.name);
              rt::tell(name,
                       "takes no --bank: it lists the banks it finds; tense and joiner "
                       "take --bank");
              return {{}, rt::usage_text(name)};
            }
            // Checked at each start of the menu: the teacher sees the fault before a lesson.
            std::string results_fault =
                shell::results_fault_at_start(rt::kMenuProgram.name, files.results);
            return {[lessons, files, results_fault](rt::Console& console) {
                      LessonMenu lesson_menu(
                          console, lessons, find_banks(files.bank_folders, lessons),
                          files.results.value_or(""), results_fault, files.notice);
                      lesson_menu.run();
                    },
                    {}};
          },
          true};
}

}  // namespace menu
