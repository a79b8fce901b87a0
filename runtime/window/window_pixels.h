// The window's pixels as the painter draws them, and the way they reach the screen: the
// window's own shared-memory image on X11 (x11_shared_pixels.h), SDL's window surface
// everywhere else.
#pragma once

#include <SDL2/SDL_video.h>

#include <memory>
#include <span>

namespace rt {

class WindowPixels {
 public:
  WindowPixels() = default;
  WindowPixels(const WindowPixels&) = delete;
  WindowPixels& operator=(const WindowPixels&) = delete;
  virtual ~WindowPixels() = default;

  // Pixels the size of the window to draw in, free to be written (the display has read
  // every area put before); null when there are none just now. A new size gives a new
  // surface.
  virtual SDL_Surface* surface() = 0;
  // Puts these areas of the surface on the screen; none: the whole window.
  virtual void put(std::span<const SDL_Rect> areas) = 0;
};

// SDL's window surface, put with SDL's own call.
std::unique_ptr<WindowPixels> sdl_window_pixels(SDL_Window* window);

}  // namespace rt
