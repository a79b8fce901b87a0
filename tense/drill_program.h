// The tense drill as a program the runtime can start, restart and fuzz.
#pragma once

#include "runtime/core/suite_program.h"

namespace tense {

rt::DrillProgram drill_program();  // each run builds a fresh drill object

}  // namespace tense
