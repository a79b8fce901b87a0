#include "runtime/start/program_loop.h"

#include <optional>

#include "runtime/core/console.h"
#include "runtime/core/event_word.h"
#include "runtime/core/messages.h"
#include "runtime/start/launch.h"
#include "runtime/start/shown_events.h"

namespace rt {
namespace {

constexpr int kStatusOk = 0;

// The options a hand-over names for the next program: its bank, and the results file
// passed on; everything else stays as this process was started.
DrillOptions options_for_next(const DrillOptions& options, const ProgramExit& exit) {
  DrillOptions next = options;
  const ParsedOptions given = parse_options(exit.arguments);
  next.bank_file = given.options.bank_file;
  if (given.options.results_file) next.results_file = given.options.results_file;
  return next;
}

// "tense --bank FILE": the program's name and what it is given, for the `run` event, each
// argument one word of the event however the file is named.
std::string run_line(const ProgramExit& exit) {
  std::string line = exit.program;
  for (const std::string& argument : exit.arguments) line += " " + event_word(argument);
  return line;
}

}  // namespace

std::string with_lesson_files(const DrillOptions& options,
                              const std::vector<std::filesystem::path>& bank_folders,
                              DrillProgram& program, const std::string& notice,
                              KeptAcrossRuns* kept,
                              const std::vector<BankFolderFault>& bank_folder_faults) {
  if (!program.take_files) {
    if (options.bank_file || options.results_file) {
      return program.name + ": takes no --bank or --results\n";
    }
    return {};
  }
  FilesTaken taken = program.take_files(
      {options.bank_file, options.results_file, bank_folders, bank_folder_faults, notice, kept});
  if (taken.faults.empty()) program.run = std::move(taken.run);
  return taken.faults;
}

bool announce_program(EventSink& events, const DrillProgram& program, const ProgramExit& exit) {
  if (!is_plain_program_name(exit.program)) {
    tell(program.name, "cannot start " + exit.program + ": not a plain program name");
    return false;
  }
  events.run(run_line(exit));
  return true;
}

int run_programs(FrontEnd& front_end, const DrillProgram& first, const DrillOptions& options) {
  DrillProgram program = first;
  DrillOptions program_options = options;
  for (;;) {
    ShownEvents events(program.name, front_end.lesson_results());
    ProgramExit exit{ProgramExit::Kind::Quit, {}};
    {
      // Each program gets a console of its own: it starts from its first step, afresh.
      LiveDisplay& display = front_end.display();
      Console console(display, display, events,
                      front_end.folders(program_options, program.name).data);
      console.read_aloud().read_on_its_own(program_options.read_aloud);
      exit = run_drill(console, program);
    }
    front_end.program_ended();
    if (exit.kind != ProgramExit::Kind::RunProgram) return kStatusOk;
    if (!announce_program(events, program, exit)) return kStatusOk;
    const DrillOptions next_options = options_for_next(program_options, exit);
    const DrillProgram* next = front_end.own_program(exit.program);
    const std::string why_not = next ? "" : front_end.cannot_start(exit.program);
    if (!why_not.empty() && program.offers_programs) {
      // Checked before anything closes: the menu stays, says so on its screen, and beeps.
      tell(program.name, "cannot start " + exit.program + ": " + why_not);
      const std::string notice =
          "Cannot start " + exit.program + ": " + why_not.substr(0, why_not.find(": "));
      const ProgramFolders folders = front_end.folders(program_options, program.name);
      with_lesson_files(program_options, folders.banks, program, notice,
                        &front_end.kept_by(program.name), folders.bank_faults);
      front_end.display().beep();
      continue;
    }
    if (next == nullptr) {
      tell(program.name,
           "cannot start " + exit.program + ": " + front_end.start_other(exit, next_options));
      return kStatusOk;
    }
    // A bank that went wrong since the menu listed it: told, and the same program again.
    DrillProgram configured = *next;
    const ProgramFolders folders = front_end.folders(next_options, configured.name);
    if (const std::string faults =
            with_lesson_files(next_options, folders.banks, configured, {},
                              &front_end.kept_by(configured.name), folders.bank_faults);
        !faults.empty()) {
      tell_lines(faults);
      continue;
    }
    front_end.display().hand_over(configured.name, configured.title);
    program = std::move(configured);
    program_options = next_options;
  }
}

}  // namespace rt
