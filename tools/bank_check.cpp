// bank_check DRILL FILE: a teacher's bank checked as the drill checks it, before it is built
// into a package. Prints the bank's title (UTF-8) and ends with 0; or prints its faults as
// "FILE:LINE: what is wrong" on stderr and ends with 2; 1 for a wrong command line.
#include <iostream>
#include <string>
#include <string_view>

#include "joiner/drill_program.h"
#include "runtime/core/utf8.h"
#include "teacher/bank_file.h"
#include "tense/drill_program.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bank_check tense|joiner FILE\n";
    return 1;
  }
  const std::string_view drill = argv[1];
  teacher::BankFileCheck (*check)(const std::string&) = nullptr;
  if (drill == "tense") check = tense::check_bank_file;
  if (drill == "joiner") check = joiner::check_bank_file;
  if (check == nullptr) {
    std::cerr << "bank_check: no drill named '" << drill << "' (tense or joiner)\n";
    return 1;
  }
  const teacher::BankFileCheck result = check(argv[2]);
  if (!result.faults.empty()) {
    std::cerr << result.faults;
    if (result.faults.back() != '\n') std::cerr << '\n';
    return 2;
  }
  std::cout << rt::latin1_to_utf8(result.title) << '\n';
  return 0;
}
