// Lines and box outlines on the screen, between points that may lie far off it.
#pragma once

#include "runtime/core/screen.h"

namespace rt {

// Points further out than this are pulled in before drawing, so that no arithmetic on
// them can overflow; nothing that far out is on the screen anyway.
constexpr int kCoordinateLimit = 1'000'000;

// Both ends included, clipped to the screen.
void draw_line_pixels(Screen& screen, int x1, int y1, int x2, int y2, int colour);
void draw_box_outline(Screen& screen, int x1, int y1, int x2, int y2, int colour);

}  // namespace rt
