// Scales the window's 320x200 frame onto the window's pixels: nearest neighbour into a
// whole multiple, then smoothed to the destination (the sharp filter), or plain nearest
// neighbour. Only the part of the destination that a change touches is drawn again, so
// a blinking cursor costs a few hundred pixels, not a whole window.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/display/scaling.h"
#include "runtime/display/window_frame.h"

namespace rt {

// The source pixels that differ between two frames (empty when none do).
SourceArea changed_area(std::span<const std::uint32_t> before,
                        std::span<const std::uint32_t> after);

class SharpScaler {
 public:
  // dest: where the screen goes on the target, in target pixels.
  void configure(Rect dest, bool sharp);
  const Rect& dest() const { return dest_; }

  // Draws the destination pixels that the source area touches into target (row by row,
  // pitch pixels a row, large enough to hold dest) and returns the rectangle drawn, in
  // target pixels.
  Rect draw(std::span<const std::uint32_t> frame, SourceArea area, std::uint32_t* target,
            int pitch);

 private:
  Rect dest_{};
  std::vector<AxisSample> columns_;
  std::vector<AxisSample> rows_;
  std::vector<std::uint32_t> upper_;  // source rows blended along x, for one output row
  std::vector<std::uint32_t> lower_;
};

}  // namespace rt
