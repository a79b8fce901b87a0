// The graphics macro language: C colour, M x,y, U D L R E F G H n moves, B prefix for a
// move that does not draw. Blanks and case are ignored; a malformed command is skipped.
#pragma once

#include <string_view>

#include "runtime/core/screen.h"

namespace rt {

// The current point and colour, shared by the macros and by lines drawn from the
// previous end.
struct Pen {
  int x = 0;
  int y = 0;
  int colour = 3;
};

void draw_line_pixels(Screen& screen, int x1, int y1, int x2, int y2, int colour);  // ends included, clipped
void draw_box_outline(Screen& screen, int x1, int y1, int x2, int y2, int colour);
void run_graphics_macro(Screen& screen, Pen& pen, std::string_view macro);

}  // namespace rt
