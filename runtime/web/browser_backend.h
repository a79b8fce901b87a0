// The console in a web page: the screen on a canvas, keys from the page's keyboard
// events, rests that yield to the browser, and the notes through Web Audio.
#pragma once

#include <memory>
#include <optional>

#include "runtime/display/live_display.h"

namespace rt {

// A page is both the console's backend and its keyboard; the title is the document's.
using PageBackend = LiveDisplay;

// clock_start_seconds: the time of day the clock starts at (the page's ?clock=), for
// tests; without it the browser's own time of day. menu_in_page: whether a drill's Escape
// leads to the lesson menu, as the hint bar says.
std::unique_ptr<PageBackend> make_browser_backend(std::optional<double> clock_start_seconds,
                                                  bool menu_in_page);

}  // namespace rt
