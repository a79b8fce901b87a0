// The console in a real SDL2 window with sound.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/backend.h"
#include "runtime/core/key_source.h"
#include "runtime/core/window_options.h"

namespace rt {

// A window is both the console's backend and its keyboard.
class WindowBackend : public Backend, public KeySource {};

// Null when no display can be opened; error then holds a one-line reason.
std::unique_ptr<WindowBackend> make_sdl_backend(const WindowOptions& options, std::string& error);

}  // namespace rt
