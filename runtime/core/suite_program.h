// A program of the suite as program start runs it: its name and title, one whole run, and
// how it takes a teacher's files. The shell, the drills, the menu and program start all
// describe programs this way, through the console alone.
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/console.h"

namespace rt {

// The suite's one executable, which answers to each program's name.
inline constexpr std::string_view kSuiteName = "grammar-drills";

// The name a program is started by (its link, its page's ?drill=, a hand-over), and the
// title a pupil sees in the window's title bar.
struct ProgramName {
  std::string_view name;
  std::string_view title;
};
inline constexpr ProgramName kMenuProgram{"menu", "Grammar drills"};
inline constexpr ProgramName kTenseProgram{"tense", "Grammar drills: the six tenses"};
inline constexpr ProgramName kJoinerProgram{"joiner", "Grammar drills: linking verbs"};

// What a program keeps from one of its runs to the next in one process (the menu: what it
// learnt of each bank it listed). The program loop's front end holds one for each program.
using KeptAcrossRuns = std::any;

// A bank folder that is there but not searched (it cannot be read, or is no folder), and
// why, as one line: "the bank folder F cannot be read: Permission denied".
struct BankFolderFault {
  std::filesystem::path folder;
  std::string fault;
};

// What a teacher may give a lesson: a sentence bank of their own and the class results
// file; and where the menu looks for bank files.
struct LessonFiles {
  std::optional<std::string> bank;
  std::optional<std::string> results;
  std::vector<std::filesystem::path> bank_folders;
  std::vector<BankFolderFault> bank_folder_faults = {};  // shown in the menu's list too
  std::string notice = {};  // why the lesson chosen last could not start, for the menu to show
  KeptAcrossRuns* kept = nullptr;  // null where no run follows (the headless mode)
};

using ProgramRun = std::function<void(Console&)>;  // one whole run; ends by throwing ProgramExit

// A run on the teacher's files, or why the lesson cannot start on them ("FILE:LINE: what is
// wrong", one a line) with no run.
struct FilesTaken {
  ProgramRun run;
  std::string faults;
};

struct DrillProgram {
  std::string name;   // "tense", "joiner"
  std::string title;  // "Grammar drills: the six tenses"
  ProgramRun run;
  // Empty for a program that takes no files.
  std::function<FilesTaken(const LessonFiles& files)> take_files = {};
  // The menu: a program chosen in it that cannot start leaves it on the screen, told.
  bool offers_programs = false;
};

}  // namespace rt
