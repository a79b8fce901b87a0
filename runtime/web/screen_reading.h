// What the page gives a screen reader of the screen: the text of the rows that changed
// since it last gave any, as the .txt dump shows them. Pure: no browser.
#pragma once

#include <array>
#include <string>

#include "runtime/core/text_grid.h"

namespace rt {

using ScreenRows = std::array<std::string, kTextRows>;  // screen_text's rows, one-byte codes

class ScreenReading {
 public:
  // The changed rows' text in UTF-8, one line each, or "" when nothing is new to read.
  // Cells that are no character (pictures, lines) and blank rows are left out. A change on
  // the cursor's row alone, while the cursor stays on it, is the pupil's own typing, which
  // a screen reader already echoes: it is taken in but not read.
  std::string changed_text(const ScreenRows& rows, int cursor_row);

 private:
  ScreenRows read_{};
  int cursor_row_ = 0;
};

}  // namespace rt
