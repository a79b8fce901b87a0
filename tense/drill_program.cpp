#include "tense/drill_program.h"

#include <memory>

#include "shell/bank_file.h"
#include "shell/default_key_set.h"
#include "tense/bank_file_check.h"
#include "tense/tense_drill.h"

namespace tense {
namespace {

constexpr std::string_view kName = "tense";

// The teacher's bank, read and checked once for the whole program: a replay runs on the
// same sentences even if the file changes meanwhile.
std::string take_files(const rt::LessonFiles& files, std::function<void(rt::Console&)>& run) {
  std::shared_ptr<const TeacherBank> bank;
  if (files.bank) {
    TeacherBank checked = check_bank(shell::read_bank_file(*files.bank), [](char c) {
      return shell::in_default_key_set(static_cast<unsigned char>(c));
    });
    if (!checked.faults.empty()) return shell::describe_bank_faults(*files.bank, checked.faults);
    bank = std::make_shared<const TeacherBank>(std::move(checked));
  }
  run = [bank, results = files.results](rt::Console& console) {
    TenseDrill drill(console, bank ? SentenceBank(bank->records) : SentenceBank(kSentenceBank));
    if (results) drill.keep_results({*results, std::string(kName), bank ? bank->title : ""});
    drill.run();
  };
  return {};
}

}  // namespace

shell::BankFileCheck check_bank_file(const std::string& file) {
  const TeacherBank bank = check_bank(shell::read_bank_file(file), [](char c) {
    return shell::in_default_key_set(static_cast<unsigned char>(c));
  });
  if (!bank.faults.empty()) return {{}, shell::describe_bank_faults(file, bank.faults)};
  return {bank.title, {}};
}

rt::DrillProgram drill_program() {
  return {std::string(kName),
          [](rt::Console& console) {
            TenseDrill drill(console);
            drill.run();
          },
          take_files};
}

}  // namespace tense
