// Program start for the drills and the menu: options, the data folder, the window or the headless
// console, and the loop that restarts a drill or hands over to another program.
#pragma once

#include <span>
#include <string_view>

#include "runtime/core/console.h"
#include "runtime/core/suite_program.h"

namespace rt {

// Runs the program as the command line asks; returns the process exit status. When it
// hands over in a window to a program of `suite` that is this very executable beside it
// (a link to it), that program runs next inside this process, in the same window; any
// other program is started in its place. commands_usage ends the suite's help: the
// lines of the commands the executable answers to besides its programs.
int drill_main(int argc, char** argv, const DrillProgram& program,
               std::span<const DrillProgram> suite = {}, std::string_view commands_usage = {});

// One drill on a given console until it asks for another program or quits: restarts
// happen inside with a fresh run each time. Returns how the run ended.
ProgramExit run_drill(Console& console, const DrillProgram& program);

}  // namespace rt
