// Scales the window's 320x200 frame onto the window's pixels: nearest neighbour into a
// whole multiple, then smoothed to the destination (the sharp filter), or plain nearest
// neighbour. Only the part of the destination that a change touches is drawn again, so
// a blinking cursor costs a few hundred pixels, not a whole window; a large area's rows
// are shared between a few threads.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "runtime/display/row_workers.h"
#include "runtime/display/scaling.h"
#include "runtime/display/window_frame.h"

namespace rt {

// The source pixels that differ between two frames (empty when none do).
SourceArea changed_area(std::span<const std::uint32_t> before,
                        std::span<const std::uint32_t> after);

// How the scaler shares out its work. The defaults suit the machine; whatever is chosen,
// the pixels drawn are the same.
struct ScalerWork {
  // A large area's rows are split between this many threads, the caller's one of them.
  int parts = machine_parts();
  // The destination pixels from which an area is split: waking the helpers costs up to
  // 0.1 ms on a busy machine, as long as one thread takes for a few hundred thousand
  // pixels, so a cursor's blink or a changed line stays on the caller's thread.
  long split_from = 1L << 20;
  // Four pixels at a time where the target has SSE2.
  bool vectors = true;
};

class SharpScaler {
 public:
  explicit SharpScaler(ScalerWork work = {});
  // dest: where the screen goes on the target, in target pixels.
  void configure(Rect dest, bool sharp);
  const Rect& dest() const { return dest_; }

  // Draws the destination pixels that the source area touches into target (row by row,
  // pitch pixels a row, large enough to hold dest) and returns the rectangle drawn, in
  // target pixels.
  Rect draw(std::span<const std::uint32_t> frame, SourceArea area, std::uint32_t* target,
            int pitch);

 private:
  // The two source rows blended along x that one output row is made of.
  struct Lines {
    std::vector<std::uint32_t> upper;
    std::vector<std::uint32_t> lower;
  };
  void draw_rows(std::span<const std::uint32_t> frame, Span xs, int row_begin, int row_end,
                 std::uint32_t* target, int pitch, Lines& lines) const;

  ScalerWork work_;
  Rect dest_{};
  std::vector<AxisSample> columns_;
  std::vector<std::uint16_t> column_weights_;  // lane_weights() of columns_
  std::vector<AxisSample> rows_;
  std::vector<Lines> lines_;             // one pair for each part
  std::unique_ptr<RowWorkers> workers_;  // started at the first area large enough to split
};

}  // namespace rt
