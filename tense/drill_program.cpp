#include "tense/drill_program.h"

#include "shell/default_key_set.h"
#include "shell/drill_program.h"
#include "teacher/bank_file.h"
#include "tense/bank_file_check.h"
#include "tense/tense_drill.h"

namespace tense {
namespace {

TeacherBank checked_bank_file(const std::string& file) {
  return check_bank(teacher::read_bank_file(file), [](char c) {
    return shell::in_default_key_set(static_cast<unsigned char>(c));
  });
}

}  // namespace

teacher::BankFileCheck check_bank_file(const std::string& file) {
  return shell::bank_file_check(file, checked_bank_file(file));
}

rt::DrillProgram drill_program() {
  return shell::drill_program_of<TenseDrill>("tense", SentenceBank(kSentenceBank),
                                             checked_bank_file);
}

}  // namespace tense
