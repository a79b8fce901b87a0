/*
 * Adapts SDL's own window surface to the painter's interface, keeping only a borrowed window
 * pointer that must outlive it.
 */
#include "runtime/window/window_pixels.h"

namespace rt {
namespace {

class SdlWindowPixels final : public WindowPixels {
 public:
  explicit SdlWindowPixels(SDL_Window* window) : window_(window) {}

  // Asked for anew each time, as a resize invalidates the earlier surface. SDL owns it, so callers
  // must not free it.
  SDL_Surface* surface() override { return SDL_GetWindowSurface(window_); }

  void put(std::span<const SDL_Rect> areas) override {
    if (areas.empty()) {
      SDL_UpdateWindowSurface(window_);
    } else {
      SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
    }
  }

 private:
  SDL_Window* window_;
};

}  // namespace

std::unique_ptr<WindowPixels> sdl_window_pixels(SDL_Window* window) {
  return std::make_unique<SdlWindowPixels>(window);
}

}  // namespace rt
