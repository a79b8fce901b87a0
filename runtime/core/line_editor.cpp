// The one line editor: every name, answer and question the pupil types goes through it.
#include <string>

#include "runtime/core/console.h"
#include "runtime/core/keys.h"
#include "runtime/core/suite_program.h"
#include "runtime/core/text_grid.h"

namespace rt {
namespace {

// Back one column, a blank over the character there, and back again where the next goes.
constexpr char kEraseLeftCodes[] = {kStepLeft, ' ', kStepLeft};
constexpr std::string_view kEraseLeft{kEraseLeftCodes, sizeof kEraseLeftCodes};

bool erases(std::string_view key, const LineField& field) {
  if (key == kBackspaceKey) return true;
  return field.arrows_erase &&
         (is_extended_key(key, ScanCode::Left) || is_extended_key(key, ScanCode::Delete));
}

}  // namespace

std::string Console::edit_line(const LineField& field) {
  show_cursor();
  std::string line;
  for (;;) {
    const std::string key = wait_for_key();
    if (key == kEscapeKey) run_program(kMenuProgram.name);
    if (key == kEnterKey && (field.ends_empty || !line.empty())) return line;
    if (erases(key, field)) {
      if (!line.empty()) {
        line.pop_back();
        print_text(kEraseLeft, false);
      }
      continue;
    }
    // Only a one-character key is ever typed: an extended key would otherwise turn into
    // the letter of its scan code.
    if (line.size() >= field.max_length) continue;
    const char typed = character_taken(key, field.typeable);
    if (typed == 0) continue;
    line += typed;
    print_text(std::string(1, typed), false);
  }
}

std::string Console::wait_for_key() {
  for (;;) {
    std::string key = poll_key();
    if (!key.empty()) return key;
    idle();
  }
}

}  // namespace rt
