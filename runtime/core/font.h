// The console's 8x8 font for the printable codes 32..126 and 160..255 (the printable
// half of Latin-1); other codes get a placeholder.
#pragma once

#include <array>
#include <cstdint>

namespace rt {

using Glyph = std::array<std::uint8_t, 8>;  // one byte a pixel row, bit 7 the leftmost pixel

const Glyph& glyph_for(unsigned char code);  // the placeholder for codes without a glyph
bool has_glyph(unsigned char code);

}  // namespace rt
