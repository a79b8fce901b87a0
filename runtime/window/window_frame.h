// The picture the window shows: screen memory decoded into 32-bit pixels in the window's
// colours, with the text cursor laid over it. The cursor lives only here, never in the
// screen memory.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/core/screen.h"

namespace rt {

constexpr int kFramePixels = kScreenWidth * kScreenHeight;
using FramePixels = std::span<std::uint32_t, kFramePixels>;

struct TextCursor {
  int row = 1;           // 1..25
  int col = 1;           // 1..40
  bool visible = false;  // shown, and in the lit half of its blink
};

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Fills argb (row by row, 0xAARRGGBB) from the screen; a visible cursor is an underline
// on the bottom pixel row of its cell, in the inverse of the colours beneath it so that it
// shows over anything.
void paint_frame(const Screen& screen, const TextCursor& cursor, FramePixels argb);

}  // namespace rt
