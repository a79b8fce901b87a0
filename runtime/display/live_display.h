// What the window and the web page share as a display a pupil watches and types at; the
// headless mode has no cursor to blink and no type-ahead to bound.
#pragma once

#include <cstddef>

#include "runtime/core/music_macro.h"

namespace rt {

constexpr std::size_t kTypeAheadKeys = 256;  // keys beyond this, while none is read, are dropped
constexpr int kCursorBlinkMs = 266;          // each half of the cursor's blink
constexpr Note kBeepNote{0, 800, 0.25};      // about 800 Hz for a quarter second

}  // namespace rt
