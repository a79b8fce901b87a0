// The console the drills run on: screen, text grid, drawing, macros, keys, clock,
// random numbers and program start. The same object serves the window and the
// headless mode; only its Backend, KeySource and EventSink differ, and nothing above
// runtime/ sees which.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/backend.h"
#include "runtime/core/graphics_macro.h"
#include "runtime/core/key_source.h"
#include "runtime/core/line_field.h"
#include "runtime/core/macro_cache.h"
#include "runtime/core/read_aloud.h"
#include "runtime/core/rng.h"
#include "runtime/core/screen.h"
#include "runtime/core/text_grid.h"

namespace rt {

enum class LineKind { Line, Box, FilledBox };

constexpr int kDefaultLineColour = 3;

class Console {
 public:
  // The backend is given this console's screen at once; all three outlive the console.
  Console(Backend& backend, KeySource& keys, EventSink& events, std::filesystem::path data_dir);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console();  // what was still being said for this program stops

  void set_screen();              // this screen, blank, all 25 rows free
  void clear_screen();            // all colour 0; cursor at row 1, column 1
  void locate(int row, int col);  // move the text cursor (1-based, clamped to the grid)
  void show_cursor();             // locate's second form: cursor shown, start line 7
  void print_text(std::string_view text, bool line_end);  // codes 7 beep, 29 step left
  int cursor_row() const;                                 // 1..25
  int cursor_col() const;                                 // 1..40

  // Line, box outline or filled box with both ends included; colour defaults to 3.
  void draw_line(int x1, int y1, int x2, int y2, int colour = kDefaultLineColour,
                 LineKind kind = LineKind::Line);
  // The same from the previous line's end.
  void draw_line_to(int x2, int y2, int colour = kDefaultLineColour,
                    LineKind kind = LineKind::Line);
  void draw_macro(std::string_view macro);        // graphics macro; malformed parts are skipped
  void play_macro(std::string_view macro);        // music macro; returns at once with "MB"
  bool load_picture(std::string_view file_name);  // false: missing or unreadable, screen untouched
  // Never waits: "", one char, or "\0" + scan code. The read-aloud key is answered here
  // and never returned.
  std::string poll_key();
  std::string wait_for_key();                         // polls, resting between polls
  char number_row_digit() const;                      // of the key poll_key returned last, or 0
  // The character a prompt that takes the characters `takes` says yes to reads from the key
  // poll_key returned last: the key's own, else the digit of its number-row key (a French
  // keyboard types & on the 1 key, é on the 2), else 0: the key is not taken.
  char character_taken(std::string_view key, const std::function<bool(char)>& takes) const;
  std::string read_line(std::string_view prompt);     // prompt unchanged, the line whole
  std::string input_answer(std::string_view prompt);  // prompt + "? ", blanks around dropped
  void beep();                                        // about 800 Hz for a quarter second
  double timer_seconds();                             // seconds since midnight, with fraction
  double random_unit();                               // next r, 0 <= r < 1
  void reseed(double seed);                           // restart the generator from seed
  [[noreturn]] void run_program(std::string_view name,
                                std::vector<std::string> arguments = {});  // main starts it
  [[noreturn]] void restart_program();  // unwinds to main, which starts this drill anew
  // The run ends with a hand-over to name once the program returns, which it does at once:
  // a lesson's normal end, with no unwinding (a program's first exception is dear).
  void end_run_with(std::string_view name);
  std::optional<ProgramExit> take_run_end();  // what end_run_with asked for, once
  void idle();                          // one short rest of a polling loop
  void idle_for(double seconds);        // a rest of a loop with `seconds` left to wait
  void present();                       // show the screen now: one display frame in a window

  // The line the pupil types into the field from the cursor on, echoed as typed and ended
  // by Enter; the cursor is shown and stays after the line. Escape leaves for the menu.
  std::string edit_line(const LineField& field);

  // Back to the state of a freshly started program (between restarts).
  void reset();

  // What the read-aloud key says; the lesson routines give it the texts they show.
  ReadAloud& read_aloud() { return read_aloud_; }

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Backend& backend() { return backend_; }
  EventSink& events() { return events_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }
  bool cursor_shown() const { return grid_.cursor_shown(); }

 private:
  std::string read_typed_line();  // any printable character, Enter moving to the next row

  Backend& backend_;
  KeySource& keys_;
  EventSink& events_;
  std::filesystem::path data_dir_;
  Screen screen_;
  TextGrid grid_{screen_};
  Pen pen_;
  MacroCache macros_;  // kept across restarts: a macro draws the same every time
  std::vector<std::uint8_t> picture_file_;  // each picture file is read into the same bytes
  Rng rng_;
  ReadAloud read_aloud_;
  std::optional<ProgramExit> run_end_;
};

}  // namespace rt
