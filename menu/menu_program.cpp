#include "menu/menu_program.h"

#include <any>
#include <memory>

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
            // What the listings found lasts as long as the loop keeps it: a bank unchanged
            // since the last listing is not read again when the menu comes back.
            auto memory = std::make_shared<BankListMemory>();
            if (files.kept != nullptr) {
              if (const auto* kept = std::any_cast<std::shared_ptr<BankListMemory>>(files.kept)) {
                memory = *kept;
              } else {
                *files.kept = memory;
              }
            }
            return {[lessons, files, results_fault, memory](rt::Console& console) {
                      LessonMenu lesson_menu(
                          console, lessons,
                          memory->list(files.bank_folders, lessons, files.bank_folder_faults),
                          files.results.value_or(""), results_fault, files.notice);
                      lesson_menu.run();
                    },
                    {}};
          },
          true};
}

}  // namespace menu
