// The lesson menu: the suite's title picture, the lessons one a line with their numbers,
// and a line to leave. A number chooses at once; the arrow keys move the highlight and
// Enter chooses it; Escape or Q leaves. One LessonMenu lives for one run of the menu.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/console.h"
#include "shell/lesson.h"

namespace menu {

// One lesson the menu offers: the program that gives it and what it drills.
struct LessonChoice {
  std::string_view program;  // "tense"
  std::string_view drills;   // "The six tenses"
};

class LessonMenu : public shell::Lesson {
 public:
  LessonMenu(rt::Console& console, std::span<const LessonChoice> lessons);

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
  // The entry a key chooses at once (a number), or -1.
  int entry_for_number_key(std::string_view key) const;
  [[noreturn]] void start_lesson(int entry);

  std::span<const LessonChoice> lessons_;
  std::vector<Entry> entries_;  // the lessons, then the line to leave
  int highlighted_ = 0;
};

}  // namespace menu
