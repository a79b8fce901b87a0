// bank_check DRILL FILE: a teacher's bank checked as the drill checks it, before it is built
// into a package. Prints the bank's title (UTF-8) and ends with 0; or prints its faults as
// "FILE:LINE: what is wrong" on stderr and ends with 2; 1 for a wrong command line.
#include "joiner/bank_check.h"

#include <iostream>
#include <string>
#include <string_view>

#include "runtime/core/messages.h"
#include "runtime/core/utf8.h"
#include "teacher/bank_file.h"
#include "tense/bank_check.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    rt::tell("bank_check", "usage: bank_check tense|joiner FILE");
    return 1;
  }
  const std::string_view drill = argv[1];
  const std::string file = argv[2];
  teacher::CheckedBank<> result;
  if (drill == "tense") {
    result = tense::check_bank(file);
  } else if (drill == "joiner") {
    result = joiner::check_bank(file);
  } else {
    rt::tell("bank_check", "no drill named '" + std::string(drill) + "' (tense or joiner)");
    return 1;
  }
  if (!result.faults.empty()) {
    rt::tell_lines(teacher::describe_bank_faults(file, std::move(result.faults)));
    return 2;
  }
  std::cout << rt::latin1_to_utf8(result.title) << '\n';
  return 0;
}
