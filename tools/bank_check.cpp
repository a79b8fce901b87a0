// bank_check DRILL FILE: a teacher's bank checked as `grammar-drills check` checks it,
// before it is built into a package for DRILL. Prints the bank's title (UTF-8) and ends
// with 0; or prints its faults as "FILE:LINE: what is wrong" on stderr and ends with 2; 1
// for a wrong command line.
#include <iostream>
#include <string>
#include <string_view>

#include "menu/bank_file_check.h"
#include "menu/suite.h"
#include "runtime/core/messages.h"
#include "runtime/core/utf8.h"
#include "teacher/bank_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    rt::tell("bank_check", "usage: bank_check tense|joiner FILE");
    return 1;
  }
  const std::string_view drill = argv[1];
  const std::string file = argv[2];
  menu::BankFileCheck check = menu::check_bank_file(file, suite::lessons());
  if (check.bank.faults.empty() && check.program != drill) {
    check.bank.faults.push_back({0, "the file's name says it is a bank for " + check.program +
                                        ", not for " + std::string(drill)});
  }
  if (!check.bank.faults.empty()) {
    rt::tell_lines(teacher::describe_bank_faults(file, std::move(check.bank.faults)));
    return 2;
  }
  std::cout << rt::latin1_to_utf8(check.bank.title) << '\n';
  return 0;
}
