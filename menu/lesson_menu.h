// The lesson menu: the suite's title picture, the lessons one a line with their numbers,
// the teacher's banks one a line, and a line to leave. A number chooses a line shown at
// once; the arrow keys move the highlight and Enter chooses it; Escape or Q leaves. When
// there are more lines than fit, the list scrolls (the arrows, Page Up and Page Down).
// One LessonMenu lives for one run of the menu.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menu/bank_list.h"
#include "menu/page_screens.h"
#include "runtime/core/console.h"
#include "shell/layout.h"

namespace menu {

// Drawn with the shell's layout routines; it keeps no lesson of its own.
class LessonMenu {
 public:
  // results: passed on to the lesson chosen; empty for none. results_fault: why that file
  // cannot be written, shown under the menu; empty when it can. notice: why the lesson
  // chosen last could not start, shown there in its place.
  LessonMenu(rt::Console& console, std::span<const LessonChoice> lessons,
             std::vector<ListedBank> banks = {}, std::string results = {},
             std::string results_fault = {}, std::string notice = {});

  // Shows the menu and waits for a choice. A lesson hands over to its program (through
  // rt::ProgramExit); leaving returns.
  void run();

 private:
  struct Entry {
    std::string text;
    int rows = 1;
  };
  // Where an entry shown is: its number on the screen and its rows.
  struct Shown {
    int entry = 0;
    std::string number;
    int first_row = 0;
    int last_row = 0;
  };

  void draw_screen();
  void place_entries();
  void place_shown();  // the entries that fit from first_shown_ on
  void draw_list();    // the entries shown and the marks of more above and below
  void draw_entry(const Shown& shown, bool highlighted);
  void move_highlight(int to);
  const Shown* shown_entry(int entry) const;
  void read_highlighted_line();  // what the read-aloud key says in the menu
  // The entry a key chooses at once (the number of a line shown), or -1.
  int entry_for_number_key(std::string_view key) const;
  // Hands over to the entry's lesson; a bank that cannot be used shows why, then the menu.
  void start_lesson(int entry);
  void show_faults(const std::string& faults, FaultsOf of);

  rt::Console& con_;
  shell::Layout layout_;
  std::span<const LessonChoice> lessons_;
  std::vector<ListedBank> banks_;
  std::string results_;
  std::string results_fault_;
  std::string notice_;
  std::vector<Entry> entries_;  // the lessons, the banks, then the line to leave
  std::vector<Shown> shown_;    // those on the screen, from first_shown_
  int first_shown_ = 0;
  int highlighted_ = 0;
};

}  // namespace menu
