// grammar-drills: one executable for the menu and both drills, chosen by the name it is
// started under (the links tense, joiner, menu) or by a first argument naming one.
#include <string>
#include <vector>

#include "menu/suite.h"
#include "runtime/start/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  const suite::StartChoice choice = suite::choose_program(argc > 0 ? argv[0] : "", args);
  std::vector<char*> rest;
  if (argc > 0) rest.push_back(argv[0]);
  for (int i = 1 + static_cast<int>(choice.skipped_args); i < argc; ++i) rest.push_back(argv[i]);
  rest.push_back(nullptr);
  return rt::drill_main(static_cast<int>(rest.size()) - 1, rest.data(), *choice.program,
                        suite::programs());
}
