// The console in a real SDL2 window with sound.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/backend.h"
#include "runtime/core/window_options.h"

namespace rt {

// Null when no display can be opened; error then holds a one-line reason.
std::unique_ptr<Backend> make_sdl_backend(const WindowOptions& options, std::string& error);

}  // namespace rt
