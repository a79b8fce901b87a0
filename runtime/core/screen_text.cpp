// Reads the text grid back from the pixels, so scripts and tests can check what a pupil
// would see without knowing how it was drawn.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/dump.h"
#include "runtime/core/font.h"
#include "runtime/core/utf8.h"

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

std::uint64_t packed(const Glyph& glyph) {
  std::uint64_t bits = 0;
  for (std::uint8_t row : glyph) bits = (bits << 8) | row;
  return bits;
}

struct GlyphCode {
  std::uint64_t pattern;
  char code;
};

// Every glyph but the blanks, sorted by pattern so a cell is looked up, not compared with
// each glyph in turn. The no-break space (160) is drawn as a blank and reads back as one.
const std::vector<GlyphCode>& glyph_codes() {
  static const std::vector<GlyphCode> codes = [] {
    std::vector<GlyphCode> table;
    for (int code = 33; code <= 255; ++code) {
      const auto candidate = static_cast<unsigned char>(code);
      if (code == 160 || !has_glyph(candidate)) continue;
      table.push_back({packed(glyph_for(candidate)), static_cast<char>(candidate)});
    }
    std::sort(table.begin(), table.end(),
              [](const GlyphCode& a, const GlyphCode& b) { return a.pattern < b.pattern; });
    return table;
  }();
  return codes;
}

char character_of(const Glyph& pattern) {
  const std::uint64_t bits = packed(pattern);
  if (bits == 0) return ' ';
  const std::vector<GlyphCode>& codes = glyph_codes();
  const auto found = std::lower_bound(
      codes.begin(), codes.end(), bits,
      [](const GlyphCode& entry, std::uint64_t value) { return entry.pattern < value; });
  return found != codes.end() && found->pattern == bits ? found->code : '#';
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
    text += latin1_to_utf8(line);
    text += '\n';
  }
  return text;
}

}  // namespace rt
