#include "joiner/drill_program.h"

#include <memory>

#include "joiner/bank_file_check.h"
#include "joiner/joiner_drill.h"
#include "shell/bank_file.h"

namespace joiner {
namespace {

constexpr std::string_view kName = "joiner";

// The teacher's bank, read and checked once for the whole program: a replay runs on the
// same sentences even if the file changes meanwhile.
std::string take_files(const rt::LessonFiles& files, std::function<void(rt::Console&)>& run) {
  std::shared_ptr<const TeacherBank> bank;
  if (files.bank) {
    TeacherBank checked = check_bank(shell::read_bank_file(*files.bank), kAnswerKeys);
    if (!checked.faults.empty()) return shell::describe_bank_faults(*files.bank, checked.faults);
    bank = std::make_shared<const TeacherBank>(std::move(checked));
  }
  run = [bank, results = files.results](rt::Console& console) {
    JoinerDrill drill(console, bank ? SentenceBank(bank->records) : SentenceBank(kSentenceBank));
    if (results) drill.keep_results({*results, std::string(kName), bank ? bank->title : ""});
    drill.run();
  };
  return {};
}

}  // namespace

shell::BankFileCheck check_bank_file(const std::string& file) {
  const TeacherBank bank = check_bank(shell::read_bank_file(file), kAnswerKeys);
  if (!bank.faults.empty()) return {{}, shell::describe_bank_faults(file, bank.faults)};
  return {bank.title, {}};
}

rt::DrillProgram drill_program() {
  return {std::string(kName),
          [](rt::Console& console) {
            JoinerDrill drill(console);
            drill.run();
          },
          take_files};
}

}  // namespace joiner
