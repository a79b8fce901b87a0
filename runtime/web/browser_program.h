// Program start in a web page: the program the page names, on the browser's console, and
// each program it hands over to after it, in the same page with no reload.
#pragma once

#include <functional>
#include <string_view>

#include "runtime/start/program.h"

namespace rt {

// The suite's program of a name, or null for a name it does not have.
using ProgramLookup = std::function<const DrillProgram*(std::string_view name)>;

// Starts the program named by the address (?drill=NAME), else by the page (its
// data-program), else default_program; the clock starts at ?clock=SECONDS when given.
// Returns when a program ends without handing over.
int run_in_page(const ProgramLookup& find_program, std::string_view default_program);

}  // namespace rt
