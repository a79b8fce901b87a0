#include "runtime/start/program.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/core/messages.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/headless/script_file.h"
#include "runtime/headless/script_reader.h"
#include "runtime/start/data_folder.h"
#include "runtime/start/launch.h"
#include "runtime/start/options.h"
#include "runtime/start/standard_streams.h"
#include "runtime/start/window_events.h"
#include "runtime/window/window_module.h"
#include "teacher/config_file.h"

namespace rt {
namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusFailure = 1;
constexpr int kStatusUsage = 2;

// The real time of day, in local time, with fraction.
double local_seconds_since_midnight() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
         static_cast<double>(now.tv_nsec) / 1e9;
}

// A folder given that is not there is told once, by the picture that is not found in it.
std::filesystem::path data_folder_for(const DrillOptions& options, const std::string& name) {
  if (options.data_dir) return *options.data_dir;
  return choose_data_folder(data_folder_candidates(own_executable_folder()), name);
}

// The banks/ folder of the data folder, and of --data when it is another one.
std::vector<std::filesystem::path> bank_folders_for(const DrillOptions& options,
                                                    const std::string& name) {
  constexpr std::string_view kBankFolder = "banks";
  std::vector<std::filesystem::path> folders = {
      choose_data_folder(data_folder_candidates(own_executable_folder()), name) / kBankFolder};
  if (options.data_dir) {
    const std::filesystem::path given = std::filesystem::path(*options.data_dir) / kBankFolder;
    std::error_code error;
    if (!std::filesystem::equivalent(given, folders.front(), error)) folders.push_back(given);
  }
  return folders;
}

// The program on the teacher's files the options name (a program that takes files gets
// them even when there are none: the menu looks for banks); why not, or "".
std::string with_lesson_files(const DrillOptions& options, DrillProgram& program) {
  if (!program.take_files) {
    if (options.bank_file || options.results_file) {
      return program.name + ": takes no --bank or --results\n";
    }
    return {};
  }
  const LessonFiles files{options.bank_file, options.results_file,
                          bank_folders_for(options, program.name)};
  return program.take_files(files, program.run);
}

// The options a hand-over names for the next program: its bank, and the results file
// passed on; everything else stays as this process was started.
DrillOptions options_for_next(const DrillOptions& options, const ProgramExit& exit) {
  DrillOptions next = options;
  const ParsedOptions given = parse_options(exit.arguments);
  next.bank_file = given.options.bank_file;
  if (given.options.results_file) next.results_file = given.options.results_file;
  return next;
}

// "tense --bank FILE": the program's name and what it is given, for the `run` event.
std::string run_line(const ProgramExit& exit) {
  std::string line = exit.program;
  for (const std::string& argument : exit.arguments) line += " " + argument;
  return line;
}

// Tells the event sink, then reports whether the name may be started at all.
bool announce_program(EventSink& events, const DrillProgram& program, const ProgramExit& exit) {
  if (!is_plain_program_name(exit.program)) {
    tell(program.name, "cannot start " + exit.program + ": not a plain program name");
    return false;
  }
  events.run(run_line(exit));
  return true;
}

// Why the headless mode could not write its events, in one line.
std::string lost_events_text(const EventsLost& lost) {
  return std::string("cannot write the events") +
         (lost.error_number != 0 ? std::string(": ") + std::strerror(lost.error_number) : "");
}

int run_headless(const DrillOptions& options, const DrillProgram& program,
                 const ClosedStreams& closed) {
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
  HeadlessBackend backend(std::cout, options.clock_seconds.value_or(local_seconds_since_midnight()),
                          program.name);
  std::unique_ptr<ScriptReader> script_reader;
  if (script) script_reader = std::make_unique<ScriptReader>(script->stream(), backend);
  KeySource& keys = script_reader ? static_cast<KeySource&>(*script_reader) : backend;
  Console console(backend, keys, backend.events(), data_folder_for(options, program.name));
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

// The program of the suite that the name beside this one stands for, when that file is
// this very executable; null for anything else, which is started by exec.
const DrillProgram* own_program_beside(std::span<const DrillProgram> suite, std::string_view name) {
  const auto folder = own_executable_folder();
  if (!folder || !is_this_executable(*folder, name)) return nullptr;
  for (const DrillProgram& program : suite) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

int run_in_window(const DrillOptions& options, const DrillProgram& first,
                  std::span<const DrillProgram> suite) {
  WindowOptions window = options.window;
  window.title = first.name;
  std::string error;
  std::unique_ptr<WindowBackend> backend = open_window_module(window, error);
  if (!backend) {
    tell(first.name, "cannot open a window: " + error);
    return kStatusFailure;
  }
  DrillProgram program = first;
  DrillOptions program_options = options;
  for (;;) {
    WindowEvents events(program.name);
    ProgramExit exit{ProgramExit::Kind::Quit, {}};
    {
      // Each program gets a console of its own: it starts from its first step, afresh.
      Console console(*backend, *backend, events, data_folder_for(options, program.name));
      exit = run_drill(console, program);
    }
    if (exit.kind != ProgramExit::Kind::RunProgram) return kStatusOk;
    if (!announce_program(events, program, exit)) return kStatusOk;
    const DrillProgram* next = own_program_beside(suite, exit.program);
    if (next == nullptr) {
      // Another program: the window closes before it opens its own.
      backend = nullptr;
      const auto folder = own_executable_folder();
      const std::string reason = folder ? exec_program(*folder, exit.program, exit.arguments)
                                        : "the folder of this program is unknown";
      tell(program.name, "cannot start " + exit.program + ": " + reason);
      return kStatusOk;
    }
    // A bank that went wrong since the menu listed it: told, and the same program again.
    DrillProgram configured = *next;
    const DrillOptions next_options = options_for_next(program_options, exit);
    if (const std::string faults = with_lesson_files(next_options, configured); !faults.empty()) {
      std::cerr << faults;
      continue;
    }
    backend->hand_over(configured.name);
    program = std::move(configured);
    program_options = next_options;
  }
}

}  // namespace

namespace {

// The programs the suite's executable answers to, for its usage text; nothing without a suite.
std::string suite_usage(std::span<const DrillProgram> suite) {
  if (suite.empty()) return {};
  std::string names;
  for (const DrillProgram& each : suite) names += (names.empty() ? "" : "|") + each.name;
  return "\n  grammar-drills [" + names +
         "] [OPTIONS] starts the program named (the menu when\n"
         "  none is), as do the links of those names beside it.\n";
}

}  // namespace

int drill_main(int argc, char** argv, const DrillProgram& given_program,
               std::span<const DrillProgram> suite) {
  // First of all: a closed descriptor would be taken by the next file opened.
  const ClosedStreams closed = open_closed_standard_streams();
  // The configuration files' settings go first, so that the command line wins.
  const teacher::ConfigFiles config = teacher::read_config_files(
      teacher::config_file_paths(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
  for (const std::string& fault : config.faults) std::cerr << fault << '\n';
  std::vector<std::string> args = teacher::config_arguments(config);
  args.insert(args.end(), argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  const ParsedOptions parsed = parse_options(args);
  DrillProgram program = given_program;
  switch (parsed.action) {
    case ParsedOptions::Action::Help:
      std::cout << usage_text(program.name) << suite_usage(suite) << std::flush;
      return kStatusOk;
    case ParsedOptions::Action::Version:
      std::cout << version_text(program.name) << std::flush;
      return kStatusOk;
    case ParsedOptions::Action::Error:
      tell(program.name, parsed.error);
      std::cerr << usage_text(program.name);
      return kStatusUsage;
    case ParsedOptions::Action::Run:
      break;
  }
  // A bank with faults starts nothing: the teacher reads them all at once.
  if (const std::string faults = with_lesson_files(parsed.options, program); !faults.empty()) {
    std::cerr << faults;
    return kStatusUsage;
  }
  try {
    return parsed.options.headless ? run_headless(parsed.options, program, closed)
                                   : run_in_window(parsed.options, program, suite);
  } catch (const ProgramExit&) {
    return kStatusOk;  // an exit thrown outside a run (e.g. while a console starts)
  } catch (const std::exception& error) {
    tell(program.name, error.what());
    return kStatusFailure;
  }
}

}  // namespace rt
