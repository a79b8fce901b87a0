// The console in a real SDL2 window with sound.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/backend.h"
#include "runtime/core/key_source.h"
#include "runtime/core/window_options.h"

namespace rt {

// A window is both the console's backend and its keyboard.
class WindowBackend : public Backend, public KeySource {
 public:
  // Another program takes over this window, as it is (size, full screen, sound): its name
  // goes to the title bar, and keys typed for the program before are dropped, as a program
  // started anew would not see them. Its console gives the window its screen next.
  virtual void hand_over(std::string_view program_name) = 0;
};

// Null when no display can be opened; error then holds a one-line reason.
std::unique_ptr<WindowBackend> make_sdl_backend(const WindowOptions& options, std::string& error);

}  // namespace rt
