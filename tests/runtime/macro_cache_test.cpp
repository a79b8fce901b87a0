// Macros drawn and played through the cache: a kept drawing written again leaves the
// screen and the pen as reading the macro afresh does, whatever was on the screen and
// wherever the pen stood; so does a macro the full cache no longer keeps.
#include "runtime/core/macro_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/graphics_macro.h"
#include "runtime/core/music_macro.h"
#include "runtime/core/screen.h"

namespace {

std::string describe(const rt::Pen& pen) {
  return "pen (" + std::to_string(pen.x) + ", " + std::to_string(pen.y) + ") colour " +
         std::to_string(pen.colour);
}

// Every colour at every position in a byte, so that kept and overwritten pixels differ.
void paint_background(rt::Screen& screen) {
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    for (int x = 0; x < rt::kScreenWidth; ++x) screen.set_pixel(x, y, (x + 2 * y) % 4);
  }
}

void expect_same_screens(const rt::Screen& actual, const rt::Screen& expected) {
  const auto a = actual.bytes(), e = expected.bytes();
  const auto first = std::mismatch(a.begin(), a.end(), e.begin());
  EXPECT_TRUE(first.first == a.end())
      << "first differing byte at offset " << (first.first - a.begin());
}

// Draws macro from start through the cache and afresh, on the same background, and
// compares the screens and the pens.
void expect_cache_draws_as_afresh(rt::MacroCache& cache, const std::string& macro,
                                  const rt::Pen& start) {
  SCOPED_TRACE("macro \"" + macro + "\" from " + describe(start));
  rt::Screen cached, afresh;
  paint_background(cached);
  paint_background(afresh);
  rt::Pen cached_pen = start, afresh_pen = start;
  cache.draw(cached, cached_pen, macro);
  rt::run_graphics_macro(afresh, afresh_pen, macro);
  expect_same_screens(cached, afresh);
  EXPECT_EQ(describe(cached_pen), describe(afresh_pen));
}

TEST(MacroCache, KeptDrawingIsTheDrawingReadAfresh) {
  struct Row {
    const char* macro;
    rt::Pen start;
  };
  const Row rows[] = {
      {"c1 r5 c2 r0 bl5 c0 r5", {10, 10, 3}},  // drawn over in other colours, colour 0 too
      {"r5", {0, 0, 3}},
      {"r5 d5", {40, 40, 0}},         // in colour 0 from the pen alone
      {"r0 bm6,1 c2 r0", {1, 1, 1}},  // single pixels inside their bytes, none in colour 0
      {"r5 d5", {318, 199, 2}},       // cut by the right and bottom borders
      {"r9", {-3, 5, 1}},             // from off the screen
      {"bm-10,-10 f300", {0, 0, 3}},
      {"u5 r5 d5 l5", {100, 100, 2}},
      {"m319,0 m0,199", {0, 0, 1}},
      {"bm0,0", {50, 60, 1}},  // moves the pen only
      {"c7 z9", {5, 5, 3}},    // nothing at all
      {"", {5, 5, 3}},
  };
  for (const Row& row : rows) {
    rt::MacroCache cache;
    expect_cache_draws_as_afresh(cache, row.macro, row.start);  // read and kept
    expect_cache_draws_as_afresh(cache, row.macro, row.start);  // written from what was kept
  }
}

TEST(MacroCache, TheSameMacroFromAnotherPenDrawsFromThere) {
  rt::MacroCache cache;
  const rt::Pen pens[] = {{10, 10, 3}, {20, 20, 3}, {10, 10, 1}, {10, 10, 3}, {319, 5, 2}};
  for (const rt::Pen& pen : pens) expect_cache_draws_as_afresh(cache, "r3 f2 c0 u1", pen);
}

// A macro that sets its colour and place before it draws is kept once for every pen; one
// that draws or moves from the pen it is given first is not.
TEST(MacroCache, AMacroFromManyPensDrawsFromEachAsAfresh) {
  const char* const macros[] = {
      "bm10,10 c1 r5 d2",                 // place, then colour: the same from every pen
      "c2 bm10,10 r5",                    // colour, then place
      "br3 bm10,10 c2 r1",                // a blank move by before the place
      "bm10,10 r5 c1 r2",                 // draws in the pen's colour first
      "c1 r5 bm10,10 r2",                 // draws from the pen's place first
      "c1 m10,10 r2",                     // a move to a point that draws: from the pen's place
      "bm10,10",                          // sets the place only: ends in the pen's colour
      "c3 br4",                           // sets the colour only: ends by the pen's place
      "bm-20,5 c1 r400 bm319,199 c2 d1",  // cut by the borders
  };
  const rt::Pen pens[] = {{10, 10, 3}, {0, 0, 1}, {200, 150, 0}, {10, 10, 2}, {-5, 300, 3}};
  for (const char* macro : macros) {
    rt::MacroCache cache;
    for (int round = 0; round < 2; ++round) {
      for (const rt::Pen& pen : pens) expect_cache_draws_as_afresh(cache, macro, pen);
    }
  }
}

TEST(MacroCache, MacrosBeyondWhatItKeepsStillDrawRight) {
  rt::MacroCache cache;
  rt::Screen cached, afresh;
  rt::Pen cached_pen, afresh_pen;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 300; ++i) {
      const std::string macro = "c" + std::to_string(i % 4) + " r" + std::to_string(i % 7) + " bm" +
                                std::to_string(i) + "," + std::to_string(i / 2);
      cache.draw(cached, cached_pen, macro);
      rt::run_graphics_macro(afresh, afresh_pen, macro);
      // The same macro from the pen it leaves, over and over.
      cache.draw(cached, cached_pen, "d1 f1");
      rt::run_graphics_macro(afresh, afresh_pen, "d1 f1");
    }
  }
  expect_same_screens(cached, afresh);
  EXPECT_EQ(describe(cached_pen), describe(afresh_pen));
}

TEST(MacroCache, TunesAreTheTunesOfTheirText) {
  rt::MacroCache cache;
  std::vector<std::string> macros = {"mb L30 n35n40n45", "L8 n37 n0 n49", "mf n1", ""};
  for (int i = 0; i < 100; ++i)
    macros.push_back("L" + std::to_string(i % 64 + 1) + " n" + std::to_string(i));
  for (int round = 0; round < 2; ++round) {
    for (const std::string& macro : macros) {
      SCOPED_TRACE("macro \"" + macro + "\"");
      const rt::Tune expected = rt::parse_music_macro(macro);
      const rt::Tune& tune = cache.tune(macro);
      EXPECT_EQ(tune.background, expected.background);
      ASSERT_EQ(tune.notes.size(), expected.notes.size());
      for (std::size_t n = 0; n < tune.notes.size(); ++n) {
        EXPECT_EQ(tune.notes[n].number, expected.notes[n].number);
        EXPECT_EQ(tune.notes[n].seconds, expected.notes[n].seconds);
      }
    }
  }
}

}  // namespace
