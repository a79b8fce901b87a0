/*
 * Picks the drill for a bank file from the file's name, runs that drill's own check and words the
 * outcome. When no drill matches, check_bank_file calls no check and makes the name itself the
 * single fault. Both outcomes have the same shape, so check_report needs no separate case for a
 * misnamed file.
 */
#include "menu/bank_file_check.h"

#include <filesystem>

namespace menu {
namespace {

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

// The first match in the order of lessons wins. The pointer leads into the caller's span and lasts
// only as long as that does.
const LessonChoice* lesson_of_bank_file(std::string_view file_name,
                                        std::span<const LessonChoice> lessons) {
  for (const LessonChoice& lesson : lessons) {
    if (lesson.check_bank != nullptr && teacher::is_bank_file_of(file_name, lesson.program)) {
      return &lesson;
    }
  }
  return nullptr;
}

std::string misnamed_bank_fault(std::span<const LessonChoice> lessons) {
  std::string names;
  // Counts only the lessons named, so a skipped first lesson leaves no leading " or ". Two lessons
  // give "NAME.tense.txt or NAME.joiner.txt".
  std::size_t listed = 0;
  for (const LessonChoice& lesson : lessons) {
    if (lesson.check_bank == nullptr) continue;
    if (listed > 0) names += " or ";
    names += "NAME." + std::string(lesson.program) + ".txt";
    ++listed;
  }
  return "the file's name does not say which drill the bank is for: name it " + names;
}

BankFileCheck check_bank_file(const std::string& file, std::span<const LessonChoice> lessons) {
  const std::string name = std::filesystem::path(file).filename().string();
  const LessonChoice* lesson = lesson_of_bank_file(name, lessons);
  if (lesson == nullptr) {
    BankFileCheck misnamed;
    misnamed.bank.faults.push_back({0, misnamed_bank_fault(lessons)});
    return misnamed;
  }
  return {std::string(lesson->program),
          lesson->check_bank(file, teacher::kBankFileMostBytes, teacher::FaultsWanted::All)};
}

std::string check_report(const std::string& file, const BankFileCheck& check) {
  const std::vector<teacher::BankFault>& faults = check.bank.faults;
  if (faults.empty()) {
    return file + ": " + counted(check.bank.sentence_count, "sentence", "sentences") + ", ready\n";
  }
  return teacher::describe_bank_faults(file, faults) + file + ": " +
         counted(faults.size(), "fault", "faults") + "\n";
}

}  // namespace menu
