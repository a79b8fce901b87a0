// The joiner drill as a program the runtime can start, restart and fuzz.
#pragma once

#include "runtime/core/suite_program.h"

namespace joiner {

rt::DrillProgram drill_program();  // each run builds a fresh drill object

}  // namespace joiner
