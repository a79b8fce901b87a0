// Reads the text grid back from the pixels, so scripts and tests can check what a pupil
// would see without knowing how it was drawn.
#include <algorithm>
#include <array>
#include <string>

#include "runtime/core/dump.h"
#include "runtime/core/font.h"

namespace rt {
namespace {

constexpr int kCellSize = 8;
constexpr int kTextColour = 3;

// The colour-3 pixels of one cell, in the font's layout.
Glyph cell_pattern(const Screen& screen, int row, int col) {
  Glyph pattern{};
  for (int y = 0; y < kCellSize; ++y) {
    for (int x = 0; x < kCellSize; ++x) {
      if (screen.pixel(col * kCellSize + x, row * kCellSize + y) == kTextColour) {
        pattern[y] |= static_cast<std::uint8_t>(0x80u >> x);
      }
    }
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
