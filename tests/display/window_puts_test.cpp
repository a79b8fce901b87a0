// The rectangles a paint hands to the window system: wide changes as whole rows in one
// piece, small ones as they are.
#include "runtime/display/window_puts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rt {
namespace {

// Runs window_puts over a table of drawn rectangles and compares what it leaves to be put on the
// window. The function rewrites the list in place and returns how many entries at its front count,
// so the test cuts the list to that length before comparing. Both lists are sorted first, because
// the order of the result is not part of the promise.
struct PutsRow {
  std::string name;
  int window_width;
  std::vector<Rect> drawn;
  std::vector<Rect> expected;  // in any order
};

bool by_place(const Rect& a, const Rect& b) {
  return a.y != b.y ? a.y < b.y : (a.x != b.x ? a.x < b.x : a.w < b.w);
}

// A rectangle at least half as wide as the window grows to full rows: 500 of 1000 does, 499 does
// not. A small one is dropped only if those rows cover it entirely; one at 595 that is 11 high
// ends at 606, past 600, and is kept whole.
TEST(WindowPuts, PutsWideChangesAsWholeRowsAndSmallOnesAsTheyAre) {
  const std::vector<PutsRow> rows = {
      {"the 4:3 picture of a 4K window goes as whole rows",
       3840,
       {{480, 0, 2880, 2160}},
       {{0, 0, 3840, 2160}}},
      {"a cursor stays small", 3840, {{1000, 1000, 72, 11}}, {{1000, 1000, 72, 11}}},
      {"just under half the window stays as it is",
       1000,
       {{100, 20, 499, 30}},
       {{100, 20, 499, 30}}},
      {"half the window goes as whole rows", 1000, {{100, 20, 500, 30}}, {{0, 20, 1000, 30}}},
      {"a cursor inside the changed rows goes with them",
       3840,
       {{480, 100, 2880, 500}, {900, 300, 72, 11}},
       {{0, 100, 3840, 500}}},
      {"a cursor reaching below the changed rows is put too",
       3840,
       {{480, 100, 2880, 500}, {900, 595, 72, 11}},
       {{0, 100, 3840, 500}, {900, 595, 72, 11}}},
      {"two wide changes that touch become one",
       2000,
       {{0, 300, 1500, 100}, {400, 100, 1500, 200}},
       {{0, 100, 2000, 300}}},
      {"two wide changes that overlap become one",
       2000,
       {{0, 100, 1500, 250}, {400, 200, 1500, 50}},
       {{0, 100, 2000, 250}}},
      {"two wide changes apart stay two",
       2000,
       {{0, 100, 1500, 50}, {0, 400, 1500, 50}},
       {{0, 100, 2000, 50}, {0, 400, 2000, 50}}},
      {"a small change between them stays",
       2000,
       {{0, 100, 1500, 50}, {30, 200, 16, 16}, {0, 400, 1500, 50}},
       {{0, 100, 2000, 50}, {30, 200, 16, 16}, {0, 400, 2000, 50}}},
      {"nothing drawn, nothing put", 2000, {}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Rect> rects = row.drawn;
    // The added entries are empty filler. A table row may hold at most three rectangles, since
    // resize would cut off more while drawn.size() still counted them.
    rects.resize(3);  // the room a paint has
    const std::size_t count = window_puts(rects, row.drawn.size(), row.window_width);
    // Entries past the returned count are leftovers and must not enter the comparison.
    rects.resize(count);
    std::vector<Rect> expected = row.expected;
    std::ranges::sort(rects, by_place);
    std::ranges::sort(expected, by_place);
    EXPECT_EQ(rects, expected);
  }
}

}  // namespace
}  // namespace rt
