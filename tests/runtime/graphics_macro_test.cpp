// The graphics macro language: each command, the B prefix, blanks and case, and
// malformed macros, which are skipped without harm.
#include "runtime/core/graphics_macro.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/screen.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;  // (x, y) of every lit pixel

Pixels lit_pixels(const rt::Screen& screen, int colour) {
  Pixels lit;
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    for (int x = 0; x < rt::kScreenWidth; ++x) {
      if (screen.pixel(x, y) == colour) lit.emplace_back(x, y);
    }
  }
  return lit;
}

std::string describe(const Pixels& pixels) {
  std::string text;
  for (const auto& [x, y] : pixels) text += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  return text.empty() ? "nothing" : text;
}

struct MacroCase {
  const char* macro;
  int colour;  // the colour of the expected pixels; nothing else may be lit
  Pixels expected;
  int end_x, end_y;  // the current point afterwards
};

void expect_macro_draws(const MacroCase& row) {
  SCOPED_TRACE(std::string("macro \"") + row.macro + "\"");
  rt::Screen screen;
  rt::Pen pen;
  rt::run_graphics_macro(screen, pen, row.macro);
  EXPECT_EQ(describe(lit_pixels(screen, row.colour)), describe(row.expected));
  for (int colour = 1; colour <= 3; ++colour) {
    if (colour != row.colour) {
      EXPECT_EQ(describe(lit_pixels(screen, colour)), "nothing");
    }
  }
  EXPECT_EQ(pen.x, row.end_x);
  EXPECT_EQ(pen.y, row.end_y);
}

TEST(GraphicsMacro, MovesInAllEightDirections) {
  const MacroCase rows[] = {
      {"bm50,50u2", 3, {{50, 48}, {50, 49}, {50, 50}}, 50, 48},
      {"bm50,50d2", 3, {{50, 50}, {50, 51}, {50, 52}}, 50, 52},
      {"bm50,50l2", 3, {{48, 50}, {49, 50}, {50, 50}}, 48, 50},
      {"bm50,50r2", 3, {{50, 50}, {51, 50}, {52, 50}}, 52, 50},
      {"bm50,50e2", 3, {{52, 48}, {51, 49}, {50, 50}}, 52, 48},
      {"bm50,50f2", 3, {{50, 50}, {51, 51}, {52, 52}}, 52, 52},
      {"bm50,50g2", 3, {{50, 50}, {49, 51}, {48, 52}}, 48, 52},
      {"bm50,50h2", 3, {{48, 48}, {49, 49}, {50, 50}}, 48, 48},
  };
  for (const auto& row : rows) expect_macro_draws(row);
}

TEST(GraphicsMacro, CommandsAndPrefix) {
  const MacroCase rows[] = {
      {"m3,3", 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 3, 3},  // from the start point (0, 0)
      {"bm10,10", 3, {}, 10, 10},
      {"bm10,10 r0", 3, {{10, 10}}, 10, 10},                    // one pixel
      {"bm10,10 br2 r1", 3, {{12, 10}, {13, 10}}, 13, 10},      // B covers one move only
      {"bm10,10 b c1 r2 r1", 1, {{12, 10}, {13, 10}}, 13, 10},  // ... even past a colour
      {"BM 1 0 , 1 0 C 2 R 2", 2, {{10, 10}, {11, 10}, {12, 10}}, 12, 10},
      {"bM10,10C1r0", 1, {{10, 10}}, 10, 10},
      {"bm5,5 r-2", 3, {{3, 5}, {4, 5}, {5, 5}}, 3, 5},
      {"bm-3,0 r4", 3, {{0, 0}, {1, 0}}, 1, 0},  // starts off the screen
  };
  for (const auto& row : rows) expect_macro_draws(row);
}

TEST(GraphicsMacro, ColourChangesMidwayOverdrawTheSharedPoint) {
  rt::Screen screen;
  rt::Pen pen;
  rt::run_graphics_macro(screen, pen, "bm10,10 c2 r1 c1 r1");
  EXPECT_EQ(describe(lit_pixels(screen, 2)), "(10,10)");
  EXPECT_EQ(describe(lit_pixels(screen, 1)), "(11,10)(12,10)");
  EXPECT_EQ(pen.colour, 1);
}

TEST(GraphicsMacro, MalformedPartsAreSkipped) {
  const MacroCase rows[] = {
      {"", 3, {}, 0, 0},
      {"bm10,10 z9 r1", 3, {{10, 10}, {11, 10}}, 11, 10},  // unknown letter and its number
      {"bm10,10 r r1", 3, {{10, 10}, {11, 10}}, 11, 10},   // move without a number
      {"bm10,10 r99999999999999999999 r1", 3, {{10, 10}, {11, 10}}, 11, 10},
      {"bm10,10 m20 r1", 3, {{10, 10}, {11, 10}}, 11, 10},   // M without a comma
      {"bm10,10 m20, r1", 3, {{10, 10}, {11, 10}}, 11, 10},  // M without its y
      {"bm10,10 m,20 r1", 3, {{10, 10}, {11, 10}}, 11, 10},  // M without its x
      {"bm10,10 c7 r1", 3, {{10, 10}, {11, 10}}, 11, 10},    // no such colour
      {"bm10,10 c r1", 3, {{10, 10}, {11, 10}}, 11, 10},
      {"bm10,10 ,;;123+-* r1", 3, {{10, 10}, {11, 10}}, 11, 10},
      {"bm10,10 r1 b", 3, {{10, 10}, {11, 10}}, 11, 10},
      {"bm10,10 \xff\x01\x1b r1", 3, {{10, 10}, {11, 10}}, 11, 10},
  };
  for (const auto& row : rows) expect_macro_draws(row);
}

TEST(GraphicsMacro, HugeMovesFinishQuickly) {
  rt::Screen screen;
  rt::Pen pen;
  const auto start = std::chrono::steady_clock::now();
  std::string macro;
  for (int i = 0; i < 2000; ++i) macro += "r32767d32767l32767u32767e32767g32767";
  rt::run_graphics_macro(screen, pen, macro);
  rt::run_graphics_macro(screen, pen, "bm32767,32767 m-32767,-32767 m32767,-32767");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::seconds(2));
  EXPECT_EQ(screen.pixel(0, 0), 3);  // the long diagonal back crosses the corner
}

}  // namespace
