#include "runtime/window/window_painter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <span>
#include <string>

#include "runtime/display/window_puts.h"
#include "runtime/window/x11_shared_pixels.h"

namespace rt {
namespace {

// The frame's 0xAARRGGBB pixels go straight into surfaces of these formats.
bool takes_frame_pixels(const SDL_Surface* surface) {
  const Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

bool same_cursor(const TextCursor& a, const TextCursor& b) {
  return a.visible == b.visible && (!a.visible || (a.row == b.row && a.col == b.col));
}

}  // namespace

WindowPainter::~WindowPainter() {
  if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
}

bool WindowPainter::attach(SDL_Window* window, std::string& error) {
  window_ = window;
  whole_ = true;
  pixels_ = x11_shared_pixels(window);
  shared_pixels_ = pixels_ != nullptr;
  if (shared_pixels_) return true;
  pixels_ = sdl_window_pixels(window);
  if (pixels_->surface() != nullptr) return true;
  error = std::string("cannot draw in the window: ") + SDL_GetError();
  return false;
}

// The pixels to paint in; SDL's window surface from now on when the shared memory can no
// longer be had (a size the display's shared memory does not take).
SDL_Surface* WindowPainter::pixels_surface() {
  if (pixels_ == nullptr) return nullptr;
  SDL_Surface* surface = pixels_->surface();
  if (surface == nullptr && shared_pixels_) {
    shared_pixels_ = false;
    pixels_ = sdl_window_pixels(window_);
    surface = pixels_->surface();
  }
  return surface;
}

bool WindowPainter::up_to_date(const Screen& screen, const TextCursor& cursor) const {
  return !whole_ && screen.generation() == shown_generation_ && same_cursor(cursor, shown_cursor_);
}

bool WindowPainter::paint(const Screen& screen, const TextCursor& cursor) {
  SDL_Surface* surface = pixels_surface();
  if (surface == nullptr) {
    whole_ = true;
    return false;
  }
  if (surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_) whole_ = true;
  if (whole_) {
    paint_whole(surface, screen, cursor);
    pixels_->put({});
    return true;
  }
  // At most three patches: what the drawing changed, and the cursor's old and new places.
  std::array<SourceArea, 3> areas{};
  std::size_t count = 0;
  if (screen.generation() != shown_generation_) {
    const SourceArea changed = changed_memory_area(shown_memory_, screen.bytes());
    if (!changed.empty()) areas[count++] = changed;
    std::ranges::copy(screen.bytes(), shown_memory_.begin());
    shown_generation_ = screen.generation();
  }
  if (!same_cursor(cursor, shown_cursor_)) {
    if (shown_cursor_.visible) areas[count++] = cursor_area(shown_cursor_);
    if (cursor.visible) areas[count++] = cursor_area(cursor);
  }
  shown_cursor_ = cursor;
  for (std::size_t i = 0; i < count; ++i) {
    paint_area(screen, cursor, areas[i], FramePixels(frame_.data(), kFramePixels));
  }
  std::array<Rect, 3> drawn{};
  std::size_t drawn_count = 0;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (std::size_t i = 0; i < count; ++i) {
    const Rect rect = scale_area(surface, areas[i]);
    if (rect.w > 0 && rect.h > 0) drawn[drawn_count++] = rect;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // The rest of each row is in the surface already (the bars, or what was painted last).
  const std::size_t put_count = window_puts(drawn, drawn_count, surface->w);
  std::array<SDL_Rect, 3> rects{};
  for (std::size_t i = 0; i < put_count; ++i) {
    rects[i] = {drawn[i].x, drawn[i].y, drawn[i].w, drawn[i].h};
  }
  if (put_count > 0) pixels_->put(std::span<const SDL_Rect>(rects.data(), put_count));
  return true;
}

void WindowPainter::paint_whole(SDL_Surface* surface, const Screen& screen,
                                const TextCursor& cursor) {
  surface_ = surface;
  surface_w_ = surface->w;
  surface_h_ = surface->h;
  whole_ = false;
  if (canvas_ != nullptr) {
    SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
  }
  if (!takes_frame_pixels(surface)) {
    canvas_ =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas_ != nullptr) SDL_SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
  }
  scaler_.configure(
      letterbox({surface->w, surface->h}, options_.square_pixels, options_.integer_scale),
      options_.sharp_filter);
  paint_frame(screen, cursor, FramePixels(frame_.data(), kFramePixels));
  std::ranges::copy(screen.bytes(), shown_memory_.begin());
  shown_generation_ = screen.generation();
  shown_cursor_ = cursor;
  fill_bars(surface);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  scale_area(surface, kWholeScreen);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Scales one area of the frame into the window (through the canvas where one is needed);
// returns the window pixels drawn.
Rect WindowPainter::scale_area(SDL_Surface* surface, SourceArea area) {
  SDL_Surface* target = canvas_ != nullptr ? canvas_ : surface;
  if (canvas_ == nullptr && !takes_frame_pixels(surface)) return {};  // no canvas could be made
  const Rect drawn = scaler_.draw(frame_, area, static_cast<std::uint32_t*>(target->pixels),
                                  target->pitch / static_cast<int>(sizeof(std::uint32_t)));
  if (canvas_ != nullptr && drawn.w > 0 && drawn.h > 0) {
    SDL_Rect rect{drawn.x, drawn.y, drawn.w, drawn.h};
    SDL_Rect copy = rect;  // a blit may clip the rectangle it is given
    SDL_BlitSurface(canvas_, &copy, surface, &copy);
  }
  return drawn;
}

// Only the bars around the picture: the picture itself is drawn over its whole area.
void WindowPainter::fill_bars(SDL_Surface* surface) {
  const Rect box = scaler_.dest();
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const std::array<SDL_Rect, 4> bars{{
      {0, 0, surface->w, box.y},                                   // above
      {0, box.y + box.h, surface->w, surface->h - box.y - box.h},  // below
      {0, box.y, box.x, box.h},                                    // left
      {box.x + box.w, box.y, surface->w - box.x - box.w, box.h},   // right
  }};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
}

}  // namespace rt
