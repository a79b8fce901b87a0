// Reads the text grid back from the pixels, so scripts and tests can check what a pupil
// would see without knowing how it was drawn.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "runtime/core/dump.h"
#include "runtime/core/font.h"

namespace rt {
namespace {

// Four two-bit pixels of a byte to four one-bit pixels: set where the pixel is colour 3.
constexpr std::array<std::uint8_t, 256> kTextColourBits = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned bits = 0;
    for (unsigned i = 0; i < 4; ++i) {
      if (((byte >> (2 * i)) & 3u) == static_cast<unsigned>(kTextColour)) bits |= 1u << i;
    }
    table[byte] = static_cast<std::uint8_t>(bits);
  }
  return table;
}();

// The colour-3 pixels of one cell, in the font's layout: two bytes of each row.
Glyph cell_pattern(const Screen& screen, int row, int col) {
  Glyph pattern{};
  const auto first_byte = static_cast<std::size_t>(col * kCellSize / kPixelsPerByte);
  for (int y = 0; y < kCellSize; ++y) {
    const RowBytes bytes = screen.row(row * kCellSize + y);
    pattern[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(
        (kTextColourBits[bytes[first_byte]] << 4) | kTextColourBits[bytes[first_byte + 1]]);
  }
  return pattern;
}

char character_of(const Glyph& pattern) {
  if (std::all_of(pattern.begin(), pattern.end(), [](std::uint8_t bits) { return bits == 0; })) {
    return ' ';
  }
  for (int code = 33; code <= 126; ++code) {
    if (glyph_for(static_cast<unsigned char>(code)) == pattern) return static_cast<char>(code);
  }
  return '#';
}

}  // namespace

std::array<std::string, kTextRows> screen_text(const Screen& screen) {
  std::array<std::string, kTextRows> lines;
  for (int row = 0; row < kTextRows; ++row) {
    lines[row].reserve(kTextCols);
    for (int col = 0; col < kTextCols; ++col) {
      lines[row].push_back(character_of(cell_pattern(screen, row, col)));
    }
  }
  return lines;
}

std::string screen_text_joined(const Screen& screen) {
  std::string text;
  for (const std::string& line : screen_text(screen)) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace rt
