/*
 * Builds square ARGB icons from two character drawings, one letter for each pixel of the drawing.
 * suite_icon picks the drawing and a whole factor, scaled visits each output pixel and finds its
 * letter, and argb_of turns that letter into a colour. Nothing is kept between calls: each one
 * fills a new image and hands it to the caller.
 */
#include "runtime/core/suite_icon.h"

#include <array>
#include <string_view>

#include "runtime/core/screen.h"

namespace rt {

namespace {

// A small screen on a stand: a big letter A, lines of text and an answer field with
// its cursor. '.' is transparent; k, c, m, w are black, cyan, magenta and white.
// clang-format off
constexpr std::array<std::string_view, 16> kSmall = {{
    "................",
    "wwwwwwwwwwwwwwww",
    "wkkkkkkkkkkkkkkw",
    "wkkwwkkkkkkkkkkw",
    "wkwkkwkkccccckkw",
    "wkwwwwkkkkkkkkkw",
    "wkwkkwkkmmmmkkkw",
    "wkwkkwkkkkkkkkkw",
    "wkkkkkkkccccckkw",
    "wkkkkkkkkkkkkkkw",
    "wkwkmmmmmmmmmkkw",
    "wkkkkkkkkkkkkkkw",
    "wwwwwwwwwwwwwwww",
    "......mmmm......",
    "...mmmmmmmmmm...",
    "................",
}};

// Every string must be as long as the drawing has rows, because scaled takes the width from the
// row count and indexes the strings without a check.
constexpr std::array<std::string_view, 32> kLarge = {{
    "................................",
    "................................",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwww.",
    ".wwkkkkkkkkkkkkkkkkkkkkkkkkkkww.",
    ".wwkcccccccccccccccccccccccckww.",
    ".wwkckkkkkkkkkkkkkkkkkkkkkkckww.",
    ".wwkckkkkwwkkkkkkkkkkkkkkkkckww.",
    ".wwkckkkwwwwkkkkccccccccckkckww.",
    ".wwkckkwwkkwwkkkkkkkkkkkkkkckww.",
    ".wwkckkwwkkwwkkkkkkkkkkkkkkckww.",
    ".wwkckkwwwwwwkkkmmmmmmmkkkkckww.",
    ".wwkckkwwkkwwkkkkkkkkkkkkkkckww.",
    ".wwkckkwwkkwwkkkkkkkkkkkkkkckww.",
    ".wwkckkwwkkwwkkkcccccccckkkckww.",
    ".wwkckkkkkkkkkkkkkkkkkkkkkkckww.",
    ".wwkckkkkkkkkkkkkkkkkkkkkkkckww.",
    ".wwkckkwwkkkkkkkkkkkkkkkkkkckww.",
    ".wwkckkwwkmmmmmmmmmmmmmmmkkckww.",
    ".wwkckkkkkkkkkkkkkkkkkkkkkkckww.",
    ".wwkcccccccccccccccccccccccckww.",
    ".wwkkkkkkkkkkkkkkkkkkkkkkkkkkww.",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwww.",
    "............mmmmmmmm............",
    "............mmmmmmmm............",
    "............mmmmmmmm............",
    "......mmmmmmmmmmmmmmmmmmmm......",
    "......mmmmmmmmmmmmmmmmmmmm......",
    "................................",
    "................................",
    "................................",
}};
// clang-format on

constexpr std::uint32_t kOpaqueAlpha = 0xFF000000u;

// The palette holds no alpha, so the opaque byte is added here: 'c' becomes 0xFF55FFFF. Black
// becomes 0xFF000000, which keeps it apart from the 0 of a transparent pixel.
std::uint32_t argb_of(char code) {
  switch (code) {
    case 'k':
      return kOpaqueAlpha | kPaletteRgb[kBlack];
    case 'c':
      return kOpaqueAlpha | kPaletteRgb[kCyan];
    case 'm':
      return kOpaqueAlpha | kPaletteRgb[kMagenta];
    case 'w':
      return kOpaqueAlpha | kPaletteRgb[kWhite];
    default:
      return 0;  // transparent
  }
}

template <std::size_t Rows>
IconImage scaled(const std::array<std::string_view, Rows>& drawing, int factor) {
  const int size = static_cast<int>(Rows) * factor;
  IconImage icon{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size * size))};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Whole division repeats each letter factor times both ways: at 48 pixels the factor is 3,
      // so x = 3, 4 and 5 all read column 1.
      icon.argb[static_cast<std::size_t>(y * size + x)] = argb_of(
          drawing[static_cast<std::size_t>(y / factor)][static_cast<std::size_t>(x / factor)]);
    }
  }
  return icon;
}

}  // namespace

std::optional<IconImage> suite_icon(int size_px) {
  // Zero needs its own test, since 0 % 16 is 0 and would pass.
  if (size_px <= 0 || size_px % 16 != 0) return std::nullopt;
  // 48 leaves 16 here and takes the small drawing three times over; 64 leaves 0 and takes the
  // large one twice.
  if (size_px % 32 != 0) return scaled(kSmall, size_px / 16);
  return scaled(kLarge, size_px / 32);
}

}  // namespace rt
