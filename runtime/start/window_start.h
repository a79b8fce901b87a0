// The program loop in a window: a program of the suite that is this very executable beside
// it (a link to it) runs next inside this process, in the same window; any other program
// is started in its place.
#pragma once

#include <span>

#include "runtime/start/options.h"
#include "runtime/start/program.h"
#include "runtime/start/program_loop.h"

namespace rt {

// kept: what the programs keep across their runs, the first's already given it. Returns
// the process's exit status.
int run_in_window(const DrillOptions& options, const DrillProgram& first,
                  std::span<const DrillProgram> suite, KeptByProgram& kept);

}  // namespace rt
