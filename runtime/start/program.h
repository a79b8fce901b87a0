// Program start for the drills and the menu: options, the data folder, the window or the headless
// console, and the loop that restarts a drill or hands over to another program.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/core/console.h"

namespace rt {

// What a teacher may give a lesson: a sentence bank of their own and the class results
// file; and where the menu looks for bank files.
struct LessonFiles {
  std::optional<std::string> bank;
  std::optional<std::string> results;
  std::vector<std::filesystem::path> bank_folders;
};

struct DrillProgram {
  std::string name;                   // "tense", "joiner"
  std::function<void(Console&)> run;  // one whole run; ends by throwing ProgramExit
  // Sets `run` to a run on the teacher's files, or returns why the lesson cannot start on
  // them ("FILE:LINE: what is wrong", one a line). Empty for a program that takes no files.
  std::function<std::string(const LessonFiles& files, std::function<void(Console&)>& run)>
      take_files = {};
};

// Runs the program as the command line asks; returns the process exit status. When it
// hands over in a window to a program of `suite` that is this very executable beside it
// (a link to it), that program runs next inside this process, in the same window; any
// other program is started in its place.
int drill_main(int argc, char** argv, const DrillProgram& program,
               std::span<const DrillProgram> suite = {});

// One drill on a given console until it asks for another program or quits: restarts
// happen inside with a fresh run each time. Returns how the run ended.
ProgramExit run_drill(Console& console, const DrillProgram& program);

}  // namespace rt
