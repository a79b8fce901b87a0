// The console in a real SDL2 window with sound.
#pragma once

#include <memory>
#include <string>

#include "runtime/backend.h"

namespace rt {

struct WindowOptions {
  bool fullscreen = false;
  bool square_pixels = false;  // --no-aspect
  bool sharp_filter = true;    // --filter sharp (nearest into an integer multiple, then smoothed)
  bool integer_scale = false;  // --integer-scale
  bool mute = false;
  std::string title = "grammar-drills";
};

// Null when no display can be opened; error then holds a one-line reason.
std::unique_ptr<Backend> make_sdl_backend(const WindowOptions& options, std::string& error);

}  // namespace rt
