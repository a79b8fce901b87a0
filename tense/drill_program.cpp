/*
 * Joins TenseDrill, the built-in sentence bank and check_bank, the checker for a teacher's bank,
 * into one drill program.
 */
#include "tense/drill_program.h"

#include "shell/drill_program.h"
#include "tense/bank_check.h"
#include "tense/tense_drill.h"

namespace tense {

rt::DrillProgram drill_program() {
  return shell::drill_program_of<TenseDrill>(rt::kTenseProgram, SentenceBank(kSentenceBank),
                                             check_bank);
}

}  // namespace tense
