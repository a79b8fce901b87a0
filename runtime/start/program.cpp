#include "runtime/start/program.h"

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

// Tells the event sink, then reports whether the name may be started at all.
bool announce_program(EventSink& events, const DrillProgram& program, const ProgramExit& exit) {
  if (!is_plain_program_name(exit.program)) {
    tell(program.name, "cannot start " + exit.program + ": not a plain program name");
    return false;
  }
  events.run(exit.program);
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
  const DrillProgram* program = &first;
  for (;;) {
    WindowEvents events(program->name);
    ProgramExit exit{ProgramExit::Kind::Quit, {}};
    {
      // Each program gets a console of its own: it starts from its first step, afresh.
      Console console(*backend, *backend, events, data_folder_for(options, program->name));
      exit = run_drill(console, *program);
    }
    if (exit.kind != ProgramExit::Kind::RunProgram) return kStatusOk;
    if (!announce_program(events, *program, exit)) return kStatusOk;
    const DrillProgram* next = own_program_beside(suite, exit.program);
    if (next == nullptr) {
      // Another program: the window closes before it opens its own.
      backend = nullptr;
      const auto folder = own_executable_folder();
      const std::string reason =
          folder ? exec_program(*folder, exit.program) : "the folder of this program is unknown";
      tell(program->name, "cannot start " + exit.program + ": " + reason);
      return kStatusOk;
    }
    backend->hand_over(next->name);
    program = next;
  }
}

}  // namespace

ProgramExit run_drill(Console& console, const DrillProgram& program) {
  for (;;) {
    try {
      program.run(console);
      return ProgramExit{ProgramExit::Kind::Quit, {}};  // a run that simply ends
    } catch (const ProgramExit& exit) {
      if (exit.kind != ProgramExit::Kind::Restart) return exit;
    }
    console.events().restart();
    console.reset();
  }
}

int drill_main(int argc, char** argv, const DrillProgram& program,
               std::span<const DrillProgram> suite) {
  // First of all: a closed descriptor would be taken by the next file opened.
  const ClosedStreams closed = open_closed_standard_streams();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  const ParsedOptions parsed = parse_options(args);
  switch (parsed.action) {
    case ParsedOptions::Action::Help:
      std::cout << usage_text(program.name) << std::flush;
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
