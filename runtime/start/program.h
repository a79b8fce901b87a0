// Program start for the drills and the menu: options, the data folder, the window or the headless
// console, and the loop that restarts a drill or hands over to another program.
#pragma once

#include <span>

#include "runtime/core/console.h"
#include "runtime/core/suite_program.h"

namespace rt {

// Runs the program as the command line asks; returns the process exit status. When it
// hands over in a window to a program of `suite` that is this very executable beside it
// (a link to it), that program runs next inside this process, in the same window; any
// other program is started in its place.
int drill_main(int argc, char** argv, const DrillProgram& program,
               std::span<const DrillProgram> suite = {});

// One drill on a given console until it asks for another program or quits: restarts
// happen inside with a fresh run each time. Returns how the run ended.
ProgramExit run_drill(Console& console, const DrillProgram& program);

}  // namespace rt
