// The teacher's commands of the suite's executable (`grammar-drills report FILE.csv`): a
// table, each command a name, what it does and its usage line.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace suite {

struct SuiteCommand {
  std::string_view name;
  // Its arguments after its name; returns the exit status. Faults go to stderr.
  int (*run)(std::span<const std::string> args, std::ostream& out);
  std::string (*usage)();
};

std::span<const SuiteCommand> commands();

// The command a start asks for: none when started under a program's name (the links
// tense, joiner, menu), else the one the first argument names, if any.
const SuiteCommand* command_asked(std::string_view invoked_as, std::span<const std::string> args);

// Every command's usage lines, for the suite's help.
std::string commands_usage();

}  // namespace suite
