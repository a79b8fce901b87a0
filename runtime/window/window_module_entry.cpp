// The window module's one entry point, looked up by name by program start.
#include "runtime/window/window_module.h"

extern "C" __attribute__((visibility("default"))) rt::WindowBackend* grammar_drills_open_window(
    const rt::WindowOptions& options, std::string& error) {
  return rt::make_sdl_backend(options, error).release();
}

// The loader and the module agree on the entry's type.
static_assert(std::is_same_v<decltype(&grammar_drills_open_window), rt::OpenWindowEntry>);
