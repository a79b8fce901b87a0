// A teacher's bank file checked as its drill will read it, the drill told by the file's
// name (NAME.tense.txt, NAME.joiner.txt): what `grammar-drills check` and the packages'
// bank check both report.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "menu/lesson_menu.h"
#include "teacher/bank_file.h"

namespace menu {

// The lesson whose bank files are named like this file, or null.
const LessonChoice* lesson_of_bank_file(std::string_view file_name,
                                        std::span<const LessonChoice> lessons);

// Why a file's name says no drill, and how to name it.
std::string misnamed_bank_fault(std::span<const LessonChoice> lessons);

struct BankFileCheck {
  std::string program;  // the drill the file's name says; empty when it says none
  teacher::CheckedBank<> bank;
};

BankFileCheck check_bank_file(const std::string& file, std::span<const LessonChoice> lessons);

// Every fault as "FILE:LINE: what is wrong", then one line: "FILE: 14 sentences, ready"
// or "FILE: 3 faults".
std::string check_report(const std::string& file, const BankFileCheck& check);

}  // namespace menu
