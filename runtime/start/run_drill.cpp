#include "runtime/start/program.h"

namespace rt {

ProgramExit run_drill(Console& console, const DrillProgram& program) {
  for (;;) {
    try {
      program.run(console);
      return ProgramExit{ProgramExit::Kind::Quit, {}};  // a run that simply ends
    } catch (const ProgramExit& exit) {
      if (exit.kind != ProgramExit::Kind::Restart) return exit;
    }
    console.events().restart();
    console.reset();
  }
}

}  // namespace rt
