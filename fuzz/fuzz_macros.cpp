// The graphics and music macro interpreters, the text grid and the line drawer on
// arbitrary input: nothing may write outside the screen, hang, or give a tune with a
// note that cannot be played.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz/checks.h"
#include "fuzz/guarded_screen.h"
#include "runtime/core/console.h"
#include "runtime/core/graphics_macro.h"
#include "runtime/core/macro_cache.h"
#include "runtime/core/music_macro.h"
#include "runtime/core/text_grid.h"
#include "runtime/headless/headless_console.h"

namespace {

void check_graphics_macro(std::string_view macro) {
  fuzz::GuardedScreen guarded;
  rt::Pen pen;
  rt::run_graphics_macro(guarded.screen(), pen, macro);
  // The pen may stand off the screen; a second macro from there must still be safe.
  rt::run_graphics_macro(guarded.screen(), pen, macro);
  guarded.check_guards();
  fuzz::require(pen.colour >= 0 && pen.colour <= 3, "the pen keeps a palette colour");
}

void check_music_macro(std::string_view macro) {
  const rt::Tune tune = rt::parse_music_macro(macro);
  fuzz::require(tune.notes.size() <= macro.size(), "no more notes than characters");
  for (const rt::Note& note : tune.notes) {
    fuzz::require(std::isfinite(note.seconds) && note.seconds > 0, "a note has a real length");
    fuzz::require(note.seconds <= rt::kWholeNoteSeconds * 4, "a note lasts a sane time");
    fuzz::require(std::isfinite(note.frequency_hz) && note.frequency_hz >= 0,
                  "a note has a real pitch");
    fuzz::require((note.number == 0) == (note.frequency_hz == 0), "only note 0 is a rest");
  }
}

void check_text_grid(std::string_view text) {
  fuzz::GuardedScreen guarded;
  rt::TextGrid grid(guarded.screen());
  if (text.size() >= 2) {
    grid.locate(static_cast<signed char>(text[0]), static_cast<signed char>(text[1]));
  }
  int bells = 0;
  grid.print(text, true, [&bells] { ++bells; });
  fuzz::require(bells == std::count(text.begin(), text.end(), rt::kBell), "one beep per bell code");
  guarded.check_guards();
  fuzz::require(grid.row() >= 1 && grid.row() <= rt::kTextRows, "cursor row on the grid");
  fuzz::require(grid.col() >= 1 && grid.col() <= rt::kTextCols, "cursor column on the grid");
}

// Lines and boxes between far-off points, taken from the first bytes as 16-bit values.
void check_lines(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kNeeded = 9;
  if (size < kNeeded) return;
  std::int16_t c[4];
  std::memcpy(c, data, sizeof c);
  const int colour = data[8] & 3;
  fuzz::GuardedScreen guarded;
  rt::draw_line_pixels(guarded.screen(), c[0], c[1], c[2], c[3], colour);
  rt::draw_box_outline(guarded.screen(), c[0], c[1], c[2], c[3], colour);
  guarded.screen().fill_rect(c[0], c[1], c[2], c[3], colour);
  guarded.screen().set_pixel(c[0], c[1], colour);
  guarded.check_guards();
}

// A macro kept by the cache draws as the macro read afresh, on a screen already drawn on,
// from the pen the first drawing left.
void check_macro_cache(std::string_view macro) {
  rt::MacroCache cache;
  fuzz::GuardedScreen cached, afresh;
  rt::Pen cached_pen, afresh_pen;
  for (int round = 0; round < 3; ++round) {
    cache.draw(cached.screen(), cached_pen, macro);
    rt::run_graphics_macro(afresh.screen(), afresh_pen, macro);
  }
  cached.check_guards();
  fuzz::require(cached_pen == afresh_pen, "a kept macro leaves the pen where reading it does");
  const auto a = cached.screen().bytes(), b = afresh.screen().bytes();
  fuzz::require(std::equal(a.begin(), a.end(), b.begin()), "a kept macro draws as reading it does");
}

// The same strings through the console, as a drill passes them.
void check_console(std::string_view text) {
  rt::HeadlessConsole headless;
  headless.console.draw_macro(text);
  headless.console.play_macro(text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silence_warnings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_graphics_macro(text);
  check_music_macro(text);
  check_text_grid(text);
  check_lines(data, size);
  check_macro_cache(text);
  check_console(text);
  return 0;
}
