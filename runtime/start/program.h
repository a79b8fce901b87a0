// Program start for both drills: options, the data folder, the window or the headless
// console, and the loop that restarts a drill or hands over to another program.
#pragma once

#include <functional>
#include <string>

#include "runtime/core/console.h"

namespace rt {

struct DrillProgram {
  std::string name;                      // "tense", "joiner"
  std::function<void(Console&)> run;     // one whole run; ends by throwing ProgramExit
};

// Runs the drill as the command line asks; returns the process exit status.
int drill_main(int argc, char** argv, const DrillProgram& program);

// One drill on a given console until it asks for another program or quits: restarts
// happen inside with a fresh run each time. Returns how the run ended.
ProgramExit run_drill(Console& console, const DrillProgram& program);

}  // namespace rt
