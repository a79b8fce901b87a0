// The prompt banner's 22 macro strings as the program ships them, drawn by the graphics
// macro interpreter, give the banner's known geometry: two white scrolls and cyan lettering
// with magenta ends; the whole banner matches its committed picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/core/graphics_macro.h"
#include "runtime/headless/headless_console.h"
#include "shell/banner_strings.h"
#include "support/golden.h"

namespace {

struct Extent {
  int left = rt::kScreenWidth, right = -1, top = rt::kScreenHeight, bottom = -1;
  bool operator==(const Extent&) const = default;
};

Extent extent_of(const rt::Screen& screen, int colour) {
  Extent e;
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    for (int x = 0; x < rt::kScreenWidth; ++x) {
      if (screen.pixel(x, y) != colour) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

Extent extent_of_lit(const rt::Screen& screen) {
  Extent e;
  for (int colour = 1; colour <= 3; ++colour) {
    const Extent c = extent_of(screen, colour);
    e.left = std::min(e.left, c.left);
    e.right = std::max(e.right, c.right);
    e.top = std::min(e.top, c.top);
    e.bottom = std::max(e.bottom, c.bottom);
  }
  return e;
}

std::string describe(const Extent& e) {
  return "x " + std::to_string(e.left) + ".." + std::to_string(e.right) + " y " +
         std::to_string(e.top) + ".." + std::to_string(e.bottom);
}

// The colours of row y from x_from to x_to as digits, e.g. "1112".
std::string row_colours(const rt::Screen& screen, int y, int x_from, int x_to) {
  std::string digits;
  for (int x = x_from; x <= x_to; ++x) digits += static_cast<char>('0' + screen.pixel(x, y));
  return digits;
}

void draw_piece(rt::Screen& screen, std::size_t index) {
  rt::Pen pen;
  rt::run_graphics_macro(screen, pen, shell::kBannerPieces[index].macro);
}

TEST(Banner, EachPieceLiesWithinItsPlace) {
  struct Row {
    std::size_t index;
    Extent extent;
  };
  const Row rows[] = {
      {0, {0, 223, 177, 199}},     // scroll 1
      {18, {284, 319, 177, 199}},  // scroll 2, flush with the right and bottom edges
      {1, {11, 19, 180, 189}},     // P: a capital from row 180
      {2, {21, 29, 183, 189}},     // u: a small letter from row 183
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(shell::kBannerPieces[row.index].draws));
    rt::Screen screen;
    draw_piece(screen, row.index);
    EXPECT_EQ(describe(extent_of_lit(screen)), describe(row.extent));
  }
}

TEST(Banner, ScrollsAreWhiteAndLettersCyanAndMagentaInTheirRows) {
  rt::Screen screen;
  for (std::size_t i = 0; i < shell::kBannerPieces.size(); ++i) draw_piece(screen, i);
  EXPECT_EQ(describe(extent_of(screen, 3)), describe({0, 319, 177, 199}));
  const Extent cyan = extent_of(screen, 1);
  const Extent magenta = extent_of(screen, 2);
  EXPECT_EQ(cyan.top, 180);
  EXPECT_EQ(cyan.bottom, 189);
  EXPECT_EQ(magenta.top, 180);
  EXPECT_EQ(magenta.bottom, 189);
  // Nothing but the scroll outlines outside the letter rows.
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    if (y >= 180 && y <= 189) continue;
    for (int x = 0; x < rt::kScreenWidth; ++x) {
      const int colour = screen.pixel(x, y);
      ASSERT_TRUE(colour == 0 || colour == 3) << "(" << x << ", " << y << ") " << colour;
    }
  }
}

TEST(Banner, TheWordOrStandsBetweenTheScrolls) {
  rt::Screen screen;
  draw_piece(screen, 16);
  draw_piece(screen, 17);
  EXPECT_EQ(describe(extent_of_lit(screen)), describe({247, 263, 183, 189}));
}

TEST(Banner, RowsAreDrawnExactlyAsWritten) {
  rt::Screen screen;
  for (std::size_t i = 0; i < shell::kBannerPieces.size(); ++i) draw_piece(screen, i);
  struct Row {
    const char* what;
    int y, x_from, x_to;
    const char* colours;
  };
  const Row rows[] = {
      {"P top: six cyan, one magenta", 180, 10, 18, "011111120"},
      {"u bottom row", 189, 21, 31, "01111111200"},
      {"S row 181 ends in cyan", 181, 71, 80, "0112001110"},
      {"A row 183: magenta of the first run overdrawn", 183, 109, 116, "01111120"},
      {"r row 183: run continued from the current point", 183, 196, 204, "011211120"},
      {"C row 181 drawn twice", 181, 127, 132, "011200"},
      {"E middle bar", 184, 144, 152, "011111200"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row_colours(screen, row.y, row.x_from, row.x_to), row.colours);
  }
}

TEST(Banner, WholeBannerMatchesItsPicture) {
  rt::HeadlessConsole headless;
  for (const auto& piece : shell::kBannerPieces) headless.console.draw_macro(piece.macro);
  expect_screen_matches(headless.console.screen(),
                        std::filesystem::path(TEST_SOURCE_DIR) / "tests/shell/golden/banner.png");
}

// The banner is drawn as its pieces joined into one macro: that must draw what the pieces
// drawn in turn draw, over anything and from any pen, and leave the pen where they do.
TEST(Banner, ThePiecesJoinedDrawAsThePiecesInTurn) {
  struct Row {
    const char* what;
    rt::Pen start;
    int background;  // filled in before drawing; 4: every colour in turn
  };
  const Row rows[] = {
      {"a fresh pen on black", {}, 0},
      {"a pen off the screen, colour 0, on white", {-50, 500, 0}, 3},
      {"a pen where the last banner's blanking left it", {319, 199, 0}, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    rt::Screen joined, in_turn;
    for (rt::Screen* screen : {&joined, &in_turn}) {
      for (int y = 0; y < rt::kScreenHeight; ++y) {
        for (int x = 0; x < rt::kScreenWidth; ++x) {
          screen->set_pixel(x, y, row.background == 4 ? (x + y) % 4 : row.background);
        }
      }
    }
    rt::Pen joined_pen = row.start, in_turn_pen = row.start;
    rt::run_graphics_macro(joined, joined_pen, shell::kBannerMacro);
    for (const auto& piece : shell::kBannerPieces) {
      rt::run_graphics_macro(in_turn, in_turn_pen, piece.macro);
    }
    EXPECT_TRUE(std::equal(joined.bytes().begin(), joined.bytes().end(), in_turn.bytes().begin()));
    EXPECT_EQ(joined_pen, in_turn_pen);
  }
}

}  // namespace
