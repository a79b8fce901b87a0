/*
 * Decodes the two-bit pixels of the interleaved screen memory into opaque palette colours, then
 * draws the cursor over the result without touching that memory.
 */
#include "runtime/window/window_frame.h"

#include <algorithm>

#include "runtime/core/text_grid.h"

namespace rt {
namespace {

std::uint32_t argb_of(int colour) {
  return kOpaque | kPaletteRgb[static_cast<std::size_t>(colour)];
}

}  // namespace

void paint_frame(const Screen& screen, const TextCursor& cursor, FramePixels argb) {
  const auto memory = screen.bytes();
  for (int y = 0; y < kScreenHeight; ++y) {
    // Even rows fill the first bank, odd rows the second: row 5 starts two rows into the odd bank.
    const int row_start = (y % 2) * kOddRowsOffset + (y / 2) * kBytesPerRow;
    std::uint32_t* out = argb.data() + y * kScreenWidth;
    for (int b = 0; b < kBytesPerRow; ++b) {
      const std::uint8_t byte = memory[static_cast<std::size_t>(row_start + b)];
      // The leftmost pixel sits in the top two bits: 0xE4 gives colours 3, 2, 1, 0.
      for (int p = 0; p < kPixelsPerByte; ++p) {
        *out++ = argb_of((byte >> (6 - 2 * p)) & 3);
      }
    }
  }
  if (!cursor.visible) return;
  // A cursor outside the grid is drawn at its nearest edge, so the writes below stay inside the
  // frame.
  const int row = std::clamp(cursor.row, 1, kTextRows);
  const int col = std::clamp(cursor.col, 1, kTextCols);
  const int y = row * kCellSize - 1;
  for (int x = (col - 1) * kCellSize; x < col * kCellSize; ++x) {
    const int beneath = screen.pixel(x, y);
    argb[static_cast<std::size_t>(y * kScreenWidth + x)] = argb_of(3 - beneath);
  }
}

}  // namespace rt
