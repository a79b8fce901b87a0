// Where the 320x200 screen goes inside a window: the shown aspect, letterboxing, the
// whole-multiple texture of the sharp filter and the size a new window opens at. Pure
// arithmetic in drawable (device) pixels, so it can be checked without a display.
#pragma once

#include <vector>

namespace rt {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Rect&) const = default;
};

struct Size {
  int w = 0;
  int h = 0;
  bool operator==(const Size&) const = default;
};

// The screen as shown: 320x240 at 4:3 (each pixel 1.2 times as tall as wide), or
// 320x200 with square pixels.
Size shown_screen_size(bool square_pixels);

// The largest rectangle of the shown aspect centred in a drawable of the given size;
// with integer_scale only whole multiples of the shown size (one multiple at the least,
// or the plain fit when even that does not fit).
Rect letterbox(Size drawable, bool square_pixels, bool integer_scale);

// The whole multiple of the screen the sharp filter scales into by nearest neighbour
// before the smoothed step to dest: at least as large as dest on each axis, so the
// smoothing only ever blends across one source-pixel edge.
Size prescaled_size(Rect dest);

// How one destination pixel of an axis is made: the two source pixels it blends and the
// weight of the second, 0 to 256.
struct AxisSample {
  int first = 0;
  int second = 0;
  int weight = 0;
  bool operator==(const AxisSample&) const = default;
};

// The samples of every destination pixel along one axis of source_length pixels shown
// over dest_length pixels. Sharp: nearest neighbour into prescale times the source, then
// linear to the destination (pixel centres aligned). Otherwise plain nearest neighbour.
std::vector<AxisSample> axis_samples(int source_length, int dest_length, int prescale, bool sharp);

// The destination pixels [begin, end) whose samples touch the source pixels
// [source_begin, source_end); empty when none do.
struct Span {
  int begin = 0;
  int end = 0;
  bool operator==(const Span&) const = default;
};
Span dest_span(const std::vector<AxisSample>& samples, int source_begin, int source_end);

// The size a new window opens at: the largest window of the shown aspect that fits in
// the given share of the usable desktop, never smaller than the shown size unless the
// desktop itself is; it always fits the desktop.
Size initial_window_size(Size usable_desktop, bool square_pixels, double share = 0.85);

}  // namespace rt
