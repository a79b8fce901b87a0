// What the window and the web page share as a display a pupil watches and types at; the
// headless mode has no cursor to blink and no type-ahead to bound.
#pragma once

#include <cstddef>
#include <string_view>

#include "runtime/core/backend.h"
#include "runtime/core/key_source.h"
#include "runtime/core/music_macro.h"

namespace rt {

constexpr std::size_t kTypeAheadKeys = 256;  // keys beyond this, while none is read, are dropped
constexpr int kCursorBlinkMs = 266;          // each half of the cursor's blink
constexpr Note kBeepNote{0, 800, 0.25};      // about 800 Hz for a quarter second

// A window or a page: the console's backend and its keyboard at once.
class LiveDisplay : public Backend, public KeySource {
 public:
  // Another program takes over the display as it is (size, full screen, sound): its title
  // is shown, its name begins what the display tells on standard error, and keys typed for
  // the program before are dropped, as a program started anew would not see them. Its
  // console gives the display its screen next.
  virtual void hand_over(std::string_view program_name, std::string_view title) = 0;
};

}  // namespace rt
