// The lesson menu: the suite's title picture, the lessons one a line with their numbers,
// and a line to leave. A number chooses at once; the arrow keys move the highlight and
// Enter chooses it; Escape or Q leaves. One LessonMenu lives for one run of the menu.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/console.h"
#include "shell/layout.h"
#include "teacher/bank_file.h"

namespace menu {

// One lesson the menu offers: the program that gives it and what it drills, and how
// that program checks a teacher's bank file (named NAME.PROGRAM.txt).
struct LessonChoice {
  std::string_view program;  // "tense"
  std::string_view drills;   // "The six tenses"
  teacher::CheckedBank<> (*check_bank)(const std::string& file) = nullptr;
};

// A teacher's bank file the menu offers after the built-in lessons.
struct BankChoice {
  std::string program;  // the drill
  std::string file;
  teacher::CheckedBank<> check;  // a bank with faults shows the first in place of its title
};

// The bank files in the folders, in name order within each, each checked by its drill.
std::vector<BankChoice> find_banks(std::span<const std::filesystem::path> folders,
                                   std::span<const LessonChoice> lessons);

// Drawn with the shell's layout routines; it keeps no lesson of its own.
class LessonMenu {
 public:
  // results: passed on to the lesson chosen; empty for none. results_fault: why that file
  // cannot be written, shown under the menu; empty when it can. notice: why the lesson
  // chosen last could not start, shown there in its place.
  LessonMenu(rt::Console& console, std::span<const LessonChoice> lessons,
             std::vector<BankChoice> banks = {}, std::string results = {},
             std::string results_fault = {}, std::string notice = {});

  // Shows the menu and waits for a choice. A lesson hands over to its program (through
  // rt::ProgramExit); leaving returns.
  void run();

 private:
  struct Entry {
    std::string number;
    std::string text;
    int first_row = 0;
    int last_row = 0;
  };

  void draw_screen();
  void place_entries();
  void draw_entry(const Entry& entry, bool highlighted);
  void move_highlight(int to);
  void read_highlighted_line();  // what the read-aloud key says in the menu
  // The entry a key chooses at once (a number), or -1.
  int entry_for_number_key(std::string_view key) const;
  // Hands over to the entry's lesson; a bank with faults only beeps, and the menu stays.
  void start_lesson(int entry);

  rt::Console& con_;
  shell::Layout layout_;
  std::span<const LessonChoice> lessons_;
  std::vector<BankChoice> banks_;
  std::string results_;
  std::string results_fault_;
  std::string notice_;
  std::vector<Entry> entries_;  // the lessons, the banks, then the line to leave
  int highlighted_ = 0;
};

}  // namespace menu
