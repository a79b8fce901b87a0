// The scaler's inner loops over one line of pixels: blending a source row along x,
// blending two such lines into a window row, and copying a row. Each has a plain loop and,
// where the target has SSE2 (every x86-64), one that does four pixels at a time; both
// give the same pixels for the opaque colours of a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/display/scaling.h"

namespace rt {

// Blends two opaque 0xAARRGGBB colours; weight 0 gives a, 256 gives b.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight);

// Each column's weight four times over (once for each byte of its pixel), as the
// four-at-a-time blend along x reads them.
std::vector<std::uint16_t> lane_weights(const std::vector<AxisSample>& columns);

// line[i] = the source row blended at columns[i], for i in [0, pixels); weights is
// lane_weights() of the same columns.
void blend_along_x(const std::uint32_t* source, const AxisSample* columns,
                   const std::uint16_t* weights, std::uint32_t* line, std::size_t pixels,
                   bool vectors);

// out[i] = blend(upper[i], lower[i], weight), for i in [0, pixels).
void blend_lines(std::uint32_t* out, const std::uint32_t* upper, const std::uint32_t* lower,
                 std::uint32_t weight, std::size_t pixels, bool vectors);

void copy_line(std::uint32_t* out, const std::uint32_t* in, std::size_t pixels);

// Long rows are written with stores that bypass the cache; this makes them seen by every
// later reader of the pixels. Called by each thread after its last row.
void finish_lines();

}  // namespace rt
