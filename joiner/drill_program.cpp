#include "joiner/drill_program.h"

#include "joiner/bank_file_check.h"
#include "joiner/joiner_drill.h"
#include "shell/drill_program.h"
#include "teacher/bank_file.h"

namespace joiner {
namespace {

TeacherBank checked_bank_file(const std::string& file) {
  return check_bank(teacher::read_bank_file(file), kAnswerKeys);
}

}  // namespace

teacher::BankFileCheck check_bank_file(const std::string& file) {
  return shell::bank_file_check(file, checked_bank_file(file));
}

rt::DrillProgram drill_program() {
  return shell::drill_program_of<JoinerDrill>("joiner", SentenceBank(kSentenceBank),
                                              checked_bank_file);
}

}  // namespace joiner
