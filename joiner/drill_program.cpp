/*
 * Gives the shell's template the drill class, the built-in bank and check_bank for banks from a
 * teacher.
 */
#include "joiner/drill_program.h"

#include "joiner/bank_check.h"
#include "joiner/joiner_drill.h"
#include "shell/drill_program.h"

namespace joiner {

rt::DrillProgram drill_program() {
  return shell::drill_program_of<JoinerDrill>(rt::kJoinerProgram, SentenceBank(kSentenceBank),
                                              check_bank);
}

}  // namespace joiner
