/*
 * One table joins each command's name to its run and usage functions, and both the lookup and the
 * help text go through it, so a new row is enough for a command to be found and listed.
 */
#include "menu/commands.h"

#include <array>

#include "menu/check_command.h"
#include "menu/suite.h"
#include "teacher/report_command.h"

namespace suite {
namespace {

// Supplies the lessons, which the table's two-argument run has no place for.
int run_check(std::span<const std::string> args, std::ostream& out) {
  return check_command(args, lessons(), out);
}

constexpr std::array kCommands{
    SuiteCommand{"check", run_check, check_usage},
    SuiteCommand{"report", teacher::report_command, teacher::report_usage},
};

}  // namespace

std::span<const SuiteCommand> commands() { return kCommands; }

const SuiteCommand* command_asked(std::string_view invoked_as, std::span<const std::string> args) {
  const auto slash = invoked_as.rfind('/');
  // "/usr/bin/tense" gives "tense"; a name without a slash is used whole.
  const std::string_view name =
      slash == std::string_view::npos ? invoked_as : invoked_as.substr(slash + 1);
  // A program's name wins even if the first argument is "check". The empty test also guards
  // args.front() below.
  if (find_program(name) != nullptr || args.empty()) return nullptr;
  for (const SuiteCommand& command : kCommands) {
    if (command.name == args.front()) return &command;
  }
  return nullptr;
}

std::string commands_usage() {
  std::string usage;
  for (const SuiteCommand& command : kCommands) usage += command.usage();
  return usage;
}

}  // namespace suite
