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

// A rectangle of source pixels: x in [x_begin, x_end), y in [y_begin, y_end).
struct SourceArea {
  int x_begin = 0;
  int x_end = 0;
  int y_begin = 0;
  int y_end = 0;
  bool empty() const { return x_begin >= x_end || y_begin >= y_end; }
  bool operator==(const SourceArea&) const = default;
};

constexpr SourceArea kWholeScreen{0, kScreenWidth, 0, kScreenHeight};

// Fills argb (row by row, 0xAARRGGBB) from the screen; a visible cursor is an underline
// on the bottom pixel row of its cell, in the inverse of the colours beneath it so that it
// shows over anything.
void paint_frame(const Screen& screen, const TextCursor& cursor, FramePixels argb);

// The same for one area only (widened to whole bytes of the memory); the rest of argb is
// left as it was.
void paint_area(const Screen& screen, const TextCursor& cursor, SourceArea area, FramePixels argb);

// The pixels whose memory bytes differ between two copies of the screen memory (empty
// when none do), in whole bytes of four pixels.
SourceArea changed_memory_area(std::span<const std::uint8_t, kScreenBytes> before,
                               std::span<const std::uint8_t, kScreenBytes> after);

// The pixels a cursor's underline covers, whether it is lit or not.
SourceArea cursor_area(const TextCursor& cursor);

}  // namespace rt
