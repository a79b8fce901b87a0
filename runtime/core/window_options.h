// What the command line asks of the display; the window and the browser read it.
#pragma once

#include <string>

namespace rt {

struct WindowOptions {
  bool fullscreen = false;
  bool square_pixels = false;  // --no-aspect
  bool sharp_filter = true;    // --filter sharp (nearest into an integer multiple, then smoothed)
  bool integer_scale = false;  // --integer-scale
  bool mute = false;
  std::string title = "grammar-drills";         // shown in the title bar
  std::string program_name = "grammar-drills";  // begins each line told on standard error
};

}  // namespace rt
