// Which rectangles of the window's pixels a paint hands to the window system. A put of
// whole window rows is one straight copy out of the shared memory, where a narrower
// rectangle is copied piecewise, row by row: a wide change goes as whole rows, in one
// piece with any other it touches; a small one (a cursor, a typed letter) as it is.
#pragma once

#include <cstddef>
#include <span>

#include "runtime/display/scaling.h"

namespace rt {

// Rewrites rects[0, count) for a window window_width pixels wide: each rectangle at
// least half as wide as the window becomes its whole rows, rows that touch or overlap
// become one rectangle, and a rectangle inside rows already put is dropped. Returns how
// many rectangles are left at the front of rects, in no particular order.
std::size_t window_puts(std::span<Rect> rects, std::size_t count, int window_width);

}  // namespace rt
