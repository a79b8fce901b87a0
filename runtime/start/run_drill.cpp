#include "runtime/start/program.h"

#include <optional>
#include <utility>

namespace rt {

ProgramExit run_drill(Console& console, const DrillProgram& program) {
  for (;;) {
    try {
      program.run(console);
      // A run that simply ends, unless it asked for a hand-over as it did.
      if (std::optional<ProgramExit> end = console.take_run_end()) return std::move(*end);
      return ProgramExit{ProgramExit::Kind::Quit, {}};
    } catch (const ProgramExit& exit) {
      if (exit.kind != ProgramExit::Kind::Restart) return exit;
    }
    console.events().restart();
    console.reset();
  }
}

}  // namespace rt
