// Reading the text grid back from the pixels, for the text tests.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/dump.h"
#include "runtime/core/font.h"
#include "runtime/core/screen.h"

namespace text_screen {

// The characters of text row `row` (1-based), trailing blanks dropped.
inline std::string row_text(const rt::Screen& screen, int row) {
  std::string text = rt::screen_text(screen)[static_cast<std::size_t>(row - 1)];
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Whether the cell shows exactly the glyph of code, colour 3 on 0.
inline bool cell_shows(const rt::Screen& screen, int row, int col, unsigned char code) {
  const rt::Glyph& glyph = rt::glyph_for(code);
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const bool lit = (glyph[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1;
      if (screen.pixel((col - 1) * 8 + dx, (row - 1) * 8 + dy) != (lit ? 3 : 0)) return false;
    }
  }
  return true;
}

inline bool all_black(const rt::Screen& screen) {
  for (std::uint8_t byte : screen.bytes()) {
    if (byte != 0) return false;
  }
  return true;
}

}  // namespace text_screen
