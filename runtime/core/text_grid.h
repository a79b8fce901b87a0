// The 40x25 text grid drawn on the screen: a cursor, characters painted in colour 3 on 0,
// wrapping past column 40 and scrolling on row 25 as a console does.
#pragma once

#include <string_view>

#include "runtime/core/screen.h"

namespace rt {

constexpr int kTextRows = 25;
constexpr int kTextCols = 40;
constexpr int kTextColour = kWhite;  // characters in colour 3 on colour 0
constexpr char kStepLeft = 29;       // cursor one column left, nothing drawn
constexpr char kBell = 7;

class TextGrid {
 public:
  explicit TextGrid(Screen& screen) : screen_(screen) {}

  void locate(int row, int col);  // clamped to the grid
  void home() { locate(1, 1); }
  // Prints text; calls on_bell for each code 7.
  template <typename Bell>
  void print(std::string_view text, bool line_end, Bell on_bell);
  void put_char(unsigned char code);  // paints the cell, moves on, wraps
  void step_left();
  void line_end();  // column 1 of the next row, scrolling on row 25
  void scroll_up();

  int row() const { return row_; }
  int col() const { return col_; }
  void set_cursor_shown(bool shown) { shown_ = shown; }
  bool cursor_shown() const { return shown_; }

 private:
  Screen& screen_;
  int row_ = 1;
  int col_ = 1;
  bool shown_ = false;
  // After a character in column 40 the cursor waits there; the next character goes on
  // at column 1 of the next row, while a line end moves down only once.
  bool wrap_pending_ = false;
};

template <typename Bell>
void TextGrid::print(std::string_view text, bool end_line, Bell on_bell) {
  for (char c : text) {
    if (c == kBell) {
      on_bell();
    } else if (c == kStepLeft) {
      step_left();
    } else {
      put_char(static_cast<unsigned char>(c));
    }
  }
  if (end_line) line_end();
}

}  // namespace rt
