// The suite's icon, drawn pixel by pixel in the screen's four colours for 16 and 32
// pixels, and larger sizes as whole multiples of those, so that it stays crisp. The
// desktop's icon files and the window's icon are both made from it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rt {

struct IconImage {
  int size_px = 0;
  std::vector<std::uint32_t> argb;  // size_px * size_px pixels, rows top to bottom
};

// The sizes the desktop's icon theme gets.
constexpr int kIconSizesPx[] = {16, 32, 48, 64, 128, 256};

// The icon at that size: a multiple of 16 (16 and 48 from the small drawing, the others
// from the 32-pixel one). Nothing for any other size.
std::optional<IconImage> suite_icon(int size_px);

}  // namespace rt
