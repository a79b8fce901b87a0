// The joiner drill as a program the runtime can start, restart and fuzz.
#pragma once

#include <string>

#include "runtime/start/program.h"
#include "teacher/bank_file.h"

namespace joiner {

rt::DrillProgram drill_program();

// A teacher's bank file checked as the lesson would read it, for the menu's list.
teacher::BankFileCheck check_bank_file(
    const std::string& file);  // each run builds a fresh drill object

}  // namespace joiner
