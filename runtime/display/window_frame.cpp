/*
 * Decodes screen memory into the frame's 32-bit pixels and finds which pixels a change of memory
 * affects. paint_area() does the decoding, with paint_frame() as its whole-screen case; it writes
 * the pixels first and then lays the cursor over them, reading the colours beneath from the
 * screen, not from the frame. To erase or blink a cursor, the area from cursor_area() can be
 * painted again. changed_memory_area() follows the same row layout, so its result can be passed to
 * paint_area().
 */
#include "runtime/display/window_frame.h"

#include <algorithm>
#include <cstring>

#include "runtime/core/text_grid.h"

namespace rt {
namespace {

std::uint32_t argb_of(int colour) {
  return kOpaque | kPaletteRgb[static_cast<std::size_t>(colour)];
}

}  // namespace

void paint_frame(const Screen& screen, const TextCursor& cursor, FramePixels argb) {
  paint_area(screen, cursor, kWholeScreen, argb);
}

void paint_area(const Screen& screen, const TextCursor& cursor, SourceArea area, FramePixels argb) {
  area.x_begin = std::clamp(area.x_begin, 0, kScreenWidth);
  area.x_end = std::clamp(area.x_end, 0, kScreenWidth);
  area.y_begin = std::clamp(area.y_begin, 0, kScreenHeight);
  area.y_end = std::clamp(area.y_end, 0, kScreenHeight);
  if (area.empty()) return;
  const auto memory = screen.bytes();
  const int first_byte = area.x_begin / kPixelsPerByte;
  // Rounded outwards to whole bytes: x from 5 to 9 takes bytes 1 and 2, which paints pixels 4 to
  // 11.
  const int end_byte = (area.x_end + kPixelsPerByte - 1) / kPixelsPerByte;
  for (int y = area.y_begin; y < area.y_end; ++y) {
    // Even and odd rows lie in separate blocks of memory, so row 5 is the third row of the odd
    // block.
    const int row_start = (y % 2) * kOddRowsOffset + (y / 2) * kBytesPerRow;
    std::uint32_t* out = argb.data() + y * kScreenWidth + first_byte * kPixelsPerByte;
    for (int b = first_byte; b < end_byte; ++b) {
      const std::uint8_t byte = memory[static_cast<std::size_t>(row_start + b)];
      // The leftmost pixel is in the top two bits: 0x1B gives colours 0, 1, 2, 3.
      for (int p = 0; p < kPixelsPerByte; ++p) {
        *out++ = argb_of((byte >> (6 - 2 * p)) & 3);
      }
    }
  }
  if (!cursor.visible) return;
  const SourceArea under = cursor_area(cursor);
  if (under.y_begin < area.y_begin || under.y_begin >= area.y_end) return;
  const int y = under.y_begin;
  // Clipped to the widened area, not the one asked for, because the loop above has painted over
  // the underline in all of it.
  for (int x = std::max(under.x_begin, first_byte * kPixelsPerByte);
       x < std::min(under.x_end, end_byte * kPixelsPerByte); ++x) {
    const int beneath = screen.pixel(x, y);
    argb[static_cast<std::size_t>(y * kScreenWidth + x)] = argb_of(3 - beneath);
  }
}

SourceArea changed_memory_area(std::span<const std::uint8_t, kScreenBytes> before,
                               std::span<const std::uint8_t, kScreenBytes> after) {
  SourceArea area{kScreenWidth, 0, kScreenHeight, 0};
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto row_start =
        static_cast<std::size_t>((y % 2) * kOddRowsOffset + (y / 2) * kBytesPerRow);
    const std::uint8_t* was = before.data() + row_start;
    const std::uint8_t* now = after.data() + row_start;
    if (std::memcmp(was, now, kBytesPerRow) == 0) continue;
    // The rows are known to differ by now, which is what stops this scan and the one from the
    // right before they leave the row.
    int first = 0;
    while (was[first] == now[first]) ++first;
    int last = kBytesPerRow - 1;
    while (was[last] == now[last]) --last;
    area.x_begin = std::min(area.x_begin, first * kPixelsPerByte);
    area.x_end = std::max(area.x_end, (last + 1) * kPixelsPerByte);
    area.y_begin = std::min(area.y_begin, y);
    area.y_end = std::max(area.y_end, y + 1);
  }
  return area;
}

SourceArea cursor_area(const TextCursor& cursor) {
  // Clamped so that a cursor outside the text grid still gives an area inside the frame.
  const int row = std::clamp(cursor.row, 1, kTextRows);
  const int col = std::clamp(cursor.col, 1, kTextCols);
  const int y = row * kCellSize - 1;
  return {(col - 1) * kCellSize, col * kCellSize, y, y + 1};
}

}  // namespace rt
