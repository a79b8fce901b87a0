// grammar-drills: one executable for the menu and both drills, chosen by the name it is
// started under (the links tense, joiner, menu) or by a first argument naming one; a
// first argument naming a teacher's command (report) runs that instead.
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "menu/commands.h"
#include "menu/suite.h"
#include "runtime/start/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  const char* invoked_as = argc > 0 ? argv[0] : "";
  if (const suite::SuiteCommand* command = suite::command_asked(invoked_as, args)) {
    return command->run(std::span(args).subspan(1), std::cout);
  }
  const suite::StartChoice choice = suite::choose_program(invoked_as, args);
  std::vector<char*> rest;
  if (argc > 0) rest.push_back(argv[0]);
  for (int i = 1 + static_cast<int>(choice.skipped_args); i < argc; ++i) rest.push_back(argv[i]);
  rest.push_back(nullptr);
  return rt::drill_main(static_cast<int>(rest.size()) - 1, rest.data(), *choice.program,
                        suite::programs(), suite::commands_usage());
}
