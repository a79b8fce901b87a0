// The console in a real SDL2 window with sound.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/window_options.h"
#include "runtime/display/live_display.h"

namespace rt {

// A window is both the console's backend and its keyboard; the title goes to its title bar.
using WindowBackend = LiveDisplay;

// Null when no display can be opened; error then holds a one-line reason.
std::unique_ptr<WindowBackend> make_sdl_backend(const WindowOptions& options, std::string& error);

}  // namespace rt
