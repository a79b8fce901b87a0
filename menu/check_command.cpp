/*
 * Reads the whole command line before checking a file, then reports on the files in the order
 * given. The first --help or unknown option ends the command at once, so neither leaves a partial
 * report behind. Reports and help go to out, while a wrong command line goes through rt::tell.
 */
#include "menu/check_command.h"

#include <vector>

#include "menu/bank_file_check.h"
#include "runtime/core/messages.h"
#include "runtime/core/suite_program.h"

namespace suite {
namespace {

constexpr int kAllReady = 0;
constexpr int kFaultsFound = 1;
constexpr int kUsageWrong = 2;

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kHelp = "--help";

std::string command_name() { return std::string(rt::kSuiteName) + " check"; }

std::string usage_line() { return "Usage:\n" + check_usage(); }

int wrong_command_line(const std::string& what) {
  rt::tell(command_name(), what);
  rt::tell_lines(usage_line());
  return kUsageWrong;
}

}  // namespace

std::string check_usage() {
  return "  " + std::string(rt::kSuiteName) +
         " check FILE... checks teacher's sentence bank files without starting a\n"
         "  lesson: every fault as FILE:LINE: what is wrong, then one line for each file.\n";
}

int check_command(std::span<const std::string> args, std::span<const menu::LessonChoice> lessons,
                  std::ostream& out) {
  std::vector<std::string> files;
  bool options_end = false;
  for (const std::string& arg : args) {
    // After "--" each argument is a file, even "-a.tense.txt" or a second "--". A lone "-" counts
    // as a file anywhere, by the size test below.
    if (!options_end && arg == kEndOfOptions) {
      options_end = true;
    } else if (!options_end && arg == kHelp) {
      out << usage_line() << std::flush;
      return kAllReady;
    } else if (!options_end && arg.size() > 1 && arg.front() == '-') {
      return wrong_command_line("unknown option " + arg);
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return wrong_command_line("name the bank files to check");
  // Later files never reset this: one faulty file among ready ones still gives 1, and the rest are
  // checked all the same.
  int status = kAllReady;
  for (const std::string& file : files) {
    const menu::BankFileCheck check = menu::check_bank_file(file, lessons);
    if (!check.bank.faults.empty()) status = kFaultsFound;
    out << menu::check_report(file, check);
  }
  out << std::flush;
  return status;
}

}  // namespace suite
