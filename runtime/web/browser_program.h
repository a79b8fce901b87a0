// Program start in a web page: the program the page names, on the browser's console, and
// each program it hands over to after it, in the same page with no reload. A page has
// nothing to leave to: leaving shows a goodbye, and a key starts the page afresh.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/start/program.h"

namespace rt {

// The suite's program of a name, or null for a name it does not have.
using ProgramLookup = std::function<const DrillProgram*(std::string_view name)>;

// What the page runs besides the programs: the screens a window would not need.
struct PageSuite {
  ProgramLookup find_program;
  std::string_view menu;                  // the page's program when it names none; leaving's goal
  std::vector<std::string> drills;        // the programs a teacher's bank file can be for
  std::string misnamed_fault;             // a bank file whose name says none of them
  std::function<void(Console&)> goodbye;  // returns on a key
  // faults: "FILE:LINE: ..." lines; stays: shown until the page is loaded again, else
  // it returns on a key; misnamed: the fault is the file's name, not its sentences.
  std::function<void(Console&, std::string_view faults, bool stays, bool misnamed)> bank_faults;
};

// Starts the program named by the address (?drill=NAME), else by the page (its
// data-program), else the menu, on the bank ?bank=PATH of the page's own site when
// given; the clock starts at ?clock=SECONDS when given. A page with the menu (its own
// program, or a link to it) lists the banks of banks/index.txt there. Never returns.
int run_in_page(const PageSuite& suite);

}  // namespace rt
