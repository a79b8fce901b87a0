#include "runtime/window/x11_window_watch.h"

#include <SDL2/SDL_syswm.h>

#include <atomic>

namespace rt {
namespace {

// An Xlib error handler takes no context of its own: the one window watched, the handler
// that was there before, and what was seen live here, for the whole process.
std::atomic<unsigned long> watched_window{0};
std::atomic<bool> window_lost{false};
XErrorHandler previous_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  if (error->resourceid != 0 && error->resourceid == watched_window.load()) {
    window_lost = true;
    return 0;
  }
  return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void watch_x11_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  watched_window = info.info.x11.window;
  if (previous_handler == nullptr) previous_handler = XSetErrorHandler(on_x_error);
}

bool x11_window_lost() { return window_lost.load(); }

}  // namespace rt
