// Brings a window's pixels up to date with the screen: the whole picture (letterbox bars
// included) when the window system may have lost it, otherwise only the part of the
// screen that changed since the last paint, scaled straight into the window's pixels
// (window_pixels.h) and handed to the window system (as whole rows when it is wide:
// runtime/display/window_puts.h).
#pragma once

#include <SDL2/SDL_video.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/screen.h"
#include "runtime/core/window_options.h"
#include "runtime/display/sharp_scaler.h"
#include "runtime/display/window_frame.h"
#include "runtime/window/window_pixels.h"

namespace rt {

class WindowPainter {
 public:
  explicit WindowPainter(const WindowOptions& options) : options_(options) {}
  WindowPainter(const WindowPainter&) = delete;
  WindowPainter& operator=(const WindowPainter&) = delete;
  ~WindowPainter();

  // Paints into this window from now on: through its own shared memory on X11, through
  // SDL's window surface elsewhere. False, with the reason, when it has no pixels at all.
  bool attach(SDL_Window* window, std::string& error);
  // Lets go of the window's pixels, before the window itself goes.
  void detach() { pixels_.reset(); }

  // The next paint draws everything again (an expose, a resize, a new surface).
  void invalidate() { whole_ = true; }
  // Nothing to paint: the window shows this screen and cursor already.
  bool up_to_date(const Screen& screen, const TextCursor& cursor) const;
  // Paints what is needed; false when the window has no surface to draw on just now (the
  // next paint tries again, whole).
  bool paint(const Screen& screen, const TextCursor& cursor);

 private:
  void paint_whole(SDL_Surface* surface, const Screen& screen, const TextCursor& cursor);
  Rect scale_area(SDL_Surface* surface, SourceArea area);
  void fill_bars(SDL_Surface* surface);

  SDL_Surface* pixels_surface();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowPixels> pixels_;
  bool shared_pixels_ = false;  // the X11 way, given up for SDL's if it fails later
  SharpScaler scaler_;
  std::vector<std::uint32_t> frame_ = std::vector<std::uint32_t>(kFramePixels, kOpaque);
  std::array<std::uint8_t, kScreenBytes> shown_memory_{};  // the memory as last painted
  std::uint64_t shown_generation_ = 0;
  TextCursor shown_cursor_{};
  bool whole_ = true;
  SDL_Surface* surface_ = nullptr;  // the window surface last painted, to see a new one
  int surface_w_ = 0;
  int surface_h_ = 0;
  // Only for a window surface in a pixel format other than 32-bit RGB: drawn here, then
  // converted into the window.
  SDL_Surface* canvas_ = nullptr;
};

}  // namespace rt
