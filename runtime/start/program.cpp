#include "runtime/start/program.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/core/messages.h"
#include "runtime/core/time_of_day.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/headless/script_file.h"
#include "runtime/headless/script_reader.h"
#include "runtime/start/options.h"
#include "runtime/start/program_folders.h"
#include "runtime/start/program_loop.h"
#include "runtime/start/standard_streams.h"
#include "runtime/start/window_start.h"
#include "teacher/config_file.h"

namespace rt {
namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusFailure = 1;
constexpr int kStatusUsage = 2;

// Why the headless mode could not write its events, in one line.
std::string lost_events_text(const EventsLost& lost) {
  return std::string("cannot write the events") +
         (lost.error_number != 0 ? std::string(": ") + std::strerror(lost.error_number) : "");
}

int run_headless(const DrillOptions& options, const DrillProgram& program,
                 const std::filesystem::path& data_folder, const ClosedStreams& closed) {
  const auto fail = [&program](const std::string& message) {
    tell(program.name, message);
    return kStatusFailure;
  };
  if (closed.output)
    return fail("standard output is closed: the headless mode writes its events there");
  std::unique_ptr<ScriptFile> script;
  if (options.script) {
    std::string error;
    script = ScriptFile::open(*options.script, error);
    if (!script) return fail("cannot read script " + *options.script + ": " + error);
  }
  // The time of day is read only when no clock is given: reading it loads the time zone.
  HeadlessBackend backend(
      std::cout, options.clock_seconds ? *options.clock_seconds : local_seconds_since_midnight(),
      program.name);
  backend.events().set_flush_each_event(followed_as_written(STDOUT_FILENO));
  std::unique_ptr<ScriptReader> script_reader;
  if (script) script_reader = std::make_unique<ScriptReader>(script->stream(), backend);
  KeySource& keys = script_reader ? static_cast<KeySource&>(*script_reader) : backend;
  Console console(backend, keys, backend.events(), data_folder);
  console.read_aloud().read_on_its_own(options.read_aloud);
  try {
    try {
      const ProgramExit exit = run_drill(console, program);
      // No program is started in the headless mode: the `run` event is the hand-over.
      if (exit.kind == ProgramExit::Kind::RunProgram) {
        announce_program(backend.events(), program, exit);
      }
    } catch (const KeysUsedUp&) {
      // The script is used up; with no script at all, the first key wanted is its end.
      if (!script_reader) backend.events().line("end of script");
    }
    backend.events().flush();
  } catch (const EventsLost& lost) {
    return fail(lost_events_text(lost));
  } catch (const ScriptFailed& failure) {
    return fail(failure.message);
  } catch (const ScriptReadFailed& failure) {
    return fail("cannot read script " + *options.script + ": " +
                std::strerror(failure.error_number));
  }
  return kStatusOk;
}

// The programs the suite's executable answers to, for its usage text; nothing without a suite.
std::string suite_usage(std::span<const DrillProgram> suite) {
  if (suite.empty()) return {};
  std::string names;
  for (const DrillProgram& each : suite) names += (names.empty() ? "" : "|") + each.name;
  return "\n  " + std::string(kSuiteName) + " [" + names +
         "] [OPTIONS] starts the program named (the menu when\n"
         "  none is), as do the links of those names beside it.\n";
}

// The name help, version and usage go by: the suite's own when the suite's executable is
// started under its own name (or any other), the program's when under its link's.
std::string shown_name(const char* invoked_as, const DrillProgram& program,
                       std::span<const DrillProgram> suite) {
  if (suite.empty()) return program.name;
  const std::string invoked = std::filesystem::path(invoked_as).filename().string();
  for (const DrillProgram& each : suite) {
    if (each.name == invoked) return invoked;
  }
  return std::string(kSuiteName);
}

}  // namespace

int drill_main(int argc, char** argv, const DrillProgram& given_program,
               std::span<const DrillProgram> suite, std::string_view commands_usage) {
  // First of all: a closed descriptor would be taken by the next file opened.
  const ClosedStreams closed = open_closed_standard_streams();
  // The configuration files' settings go first, so that the command line wins.
  const teacher::ConfigFiles config = teacher::read_config_files(
      teacher::config_file_paths(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
  for (const std::string& fault : config.faults) tell_lines(fault);
  std::vector<std::string> args = teacher::config_arguments(config);
  args.insert(args.end(), argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  ParsedOptions parsed = parse_options(args);
  parsed.options.configured_bank_folder = teacher::configured_bank_folder(config);
  DrillProgram program = given_program;
  const std::string shown = shown_name(argc > 0 ? argv[0] : "", program, suite);
  switch (parsed.action) {
    case ParsedOptions::Action::Help:
      std::cout << usage_text(shown) << suite_usage(suite)
                << (shown == kSuiteName ? commands_usage : std::string_view()) << std::flush;
      return kStatusOk;
    case ParsedOptions::Action::Version:
      std::cout << version_text(shown) << std::flush;
      return kStatusOk;
    case ParsedOptions::Action::Error:
      tell(shown, parsed.error);
      tell_lines(usage_text(shown));
      return kStatusUsage;
    case ParsedOptions::Action::Run:
      break;
  }
  const ProgramFolders folders = program_folders(parsed.options, program.name);
  // Told once, by the program that lists the banks, however often it lists them again.
  if (program.offers_programs) {
    for (const BankFolderFault& fault : folders.bank_faults) tell(program.name, fault.fault);
  }
  // Lives as long as the process runs programs: the menu keeps what it read of each bank.
  KeptByProgram kept;
  // A bank with faults starts nothing: the teacher reads them all at once.
  if (const std::string faults = with_lesson_files(parsed.options, folders.banks, program, {},
                                                   &kept[program.name], folders.bank_faults);
      !faults.empty()) {
    tell_lines(faults);
    return kStatusUsage;
  }
  try {
    return parsed.options.headless ? run_headless(parsed.options, program, folders.data, closed)
                                   : run_in_window(parsed.options, program, suite, kept);
  } catch (const ProgramExit&) {
    return kStatusOk;  // an exit thrown outside a run (e.g. while a console starts)
  } catch (const std::exception& error) {
    tell(program.name, error.what());
    return kStatusFailure;
  }
}

}  // namespace rt
