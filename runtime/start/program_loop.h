// The program loop of a window and of a page alike: one program on the display, restarted
// inside as it asks, then the program it hands over to, in the same display, until one
// ends without handing over. What differs between the two is a small FrontEnd.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/live_display.h"
#include "runtime/start/options.h"
#include "runtime/start/program.h"
#include "runtime/start/program_folders.h"

namespace rt {

// What each program keeps across its runs, by its name, as long as the process runs them.
using KeptByProgram = std::map<std::string, KeptAcrossRuns>;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual LiveDisplay& display() = 0;
  virtual ProgramFolders folders(const DrillOptions& options, const std::string& program) = 0;
  // The suite's program of that name when it runs here, in this display; null when the
  // name stands for another program, to be started in this one's place.
  virtual const DrillProgram* own_program(std::string_view name) = 0;
  // Why another program of that name cannot be started, "" when it may be tried.
  virtual std::string cannot_start(std::string_view name) = 0;
  // Starts another program in this one's place with the options given; returns only when
  // that cannot be done, with the reason.
  virtual std::string start_other(const ProgramExit& exit, const DrillOptions& options) = 0;
  // Where a lesson's results go besides the screen (the page's learning platform); null
  // for none. Only answer_given and lesson_scored are called on it.
  virtual EventSink* lesson_results() { return nullptr; }
  // A program's run has ended, before any hand-over to the next.
  virtual void program_ended() {}
  // What the program of that name keeps across its runs, held by what lasts the whole run.
  virtual KeptAcrossRuns& kept_by(const std::string& program) = 0;
};

// The program on the teacher's files the options name (a program that takes files gets
// them even when there are none: the menu looks for banks); why not ("FILE:LINE: ..."
// lines), or "". bank_folder_faults: the folders there but not searched, for the menu to show.
std::string with_lesson_files(const DrillOptions& options,
                              const std::vector<std::filesystem::path>& bank_folders,
                              DrillProgram& program, const std::string& notice = {},
                              KeptAcrossRuns* kept = nullptr,
                              const std::vector<BankFolderFault>& bank_folder_faults = {});

// Tells the event sink of the hand-over, then reports whether the name may be started at all.
bool announce_program(EventSink& events, const DrillProgram& program, const ProgramExit& exit);

// Runs `first` (already on its files) with the options it was started with, and every
// program it hands over to; returns the process's exit status.
int run_programs(FrontEnd& front_end, const DrillProgram& first, const DrillOptions& options);

}  // namespace rt
