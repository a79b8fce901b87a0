// Times whole window frames at the display's size (the benchmark runs it full screen at
// 3840x2160), printing medians in milliseconds:
//   window_frame_timer FRAMES
//     a whole frame through the drills' window: every pixel of the screen changes, and
//     the time for it to reach the window (on X11, until its put is handed to the
//     display, which reads the pixels after);
//   window_frame_timer FRAMES parts
//     the same frame's two parts apart, side by side: "SCALE AREA ROWS PLAIN", the scaler
//     alone, then putting the 4:3 picture into the window as its own rectangle, and putting
//     the whole window rows it covers in one piece, and last the scaler on one thread with
//     its plain loops (no SSE2), for comparison;
//   window_frame_timer FRAMES renderer [DRIVER]
//     the other way to make the frame: SDL's renderer scales a 320x200 streaming texture
//     to the 4:3 picture (on the GPU where there is one); DRIVER names SDL's render
//     driver ("software"), otherwise SDL picks. Prints "MS DRIVER [GL RENDERER]".
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/screen.h"
#include "runtime/core/window_options.h"
#include "runtime/display/scaling.h"
#include "runtime/display/sharp_scaler.h"
#include "runtime/display/window_frame.h"
#include "runtime/window/sdl_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Stripes that move each frame: every pixel changes, in all four colours.
void draw_stripes(rt::Screen& screen, int frame) {
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    for (int x = 0; x < rt::kScreenWidth; ++x) screen.set_pixel(x, y, (x + y + frame) % 4);
  }
}

// Past one display frame since the last, so that showing does not wait for the next.
void rest() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

int fail(const std::string& what) {
  std::cerr << "window_frame_timer: " << what << '\n';
  return 1;
}

// The drills' window, as large as the display; each frame's times are measured by
// measure(backend, window, frame number).
int time_window(
    int frames,
    const std::function<void(rt::WindowBackend&, SDL_Window*, rt::Screen&, int)>& measure) {
  rt::WindowOptions options;
  options.mute = true;
  options.title = "window_frame_timer";
  std::string error;
  std::unique_ptr<rt::WindowBackend> backend = rt::make_sdl_backend(options, error);
  if (!backend) return fail(error);
  // The only window there is; sized from outside the backend, with no window manager
  // needed.
  SDL_Window* window = SDL_GetWindowFromID(1);
  SDL_Rect display{};
  if (window == nullptr || SDL_GetDisplayBounds(0, &display) != 0) return fail("no window to size");
  SDL_SetWindowPosition(window, 0, 0);
  SDL_SetWindowSize(window, display.w, display.h);
  rt::Screen screen;
  backend->show_screen(screen);
  // The window settles at its full size first.
  for (int i = 0; i < 30; ++i) backend->present();
  for (int i = 0; i < frames; ++i) measure(*backend, window, screen, i);
  return 0;
}

int whole_frames(int frames) {
  std::vector<double> took;
  const int status = time_window(
      frames, [&took](rt::WindowBackend& backend, SDL_Window*, rt::Screen& screen, int frame) {
        draw_stripes(screen, frame);
        rest();
        const auto start = Clock::now();
        backend.present();
        took.push_back(ms_since(start));
      });
  if (status == 0) std::cout << median(took) << '\n';
  return status;
}

int frame_parts(int frames) {
  std::vector<double> scale;
  std::vector<double> area;
  std::vector<double> rows;
  std::vector<double> plain_scale;
  std::vector<std::uint32_t> frame(rt::kFramePixels, rt::kOpaque);
  rt::SharpScaler scaler;
  rt::SharpScaler plain(rt::ScalerWork{1, 0, false});
  const rt::WindowOptions defaults;
  bool drawable = true;
  const int status = time_window(
      frames, [&](rt::WindowBackend&, SDL_Window* window, rt::Screen& screen, int number) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr || surface->format->BytesPerPixel != 4) {
          drawable = false;
          return;
        }
        const rt::Rect box =
            rt::letterbox({surface->w, surface->h}, defaults.square_pixels, defaults.integer_scale);
        scaler.configure(box, defaults.sharp_filter);
        plain.configure(box, defaults.sharp_filter);
        draw_stripes(screen, number);
        rt::paint_frame(screen, {}, rt::FramePixels(frame.data(), rt::kFramePixels));
        auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
        auto start = Clock::now();
        plain.draw(frame, rt::kWholeScreen, pixels, surface->pitch / 4);
        plain_scale.push_back(ms_since(start));
        start = Clock::now();
        const rt::Rect drawn = scaler.draw(frame, rt::kWholeScreen, pixels, surface->pitch / 4);
        scale.push_back(ms_since(start));
        const SDL_Rect picture{drawn.x, drawn.y, drawn.w, drawn.h};
        const SDL_Rect whole_rows{0, drawn.y, surface->w, drawn.h};
        // Each way first on every other frame, so that neither always follows the scaler.
        for (int turn = 0; turn < 2; ++turn) {
          const bool as_rows = (turn + number) % 2 == 1;
          rest();
          start = Clock::now();
          SDL_UpdateWindowSurfaceRects(window, as_rows ? &whole_rows : &picture, 1);
          (as_rows ? rows : area).push_back(ms_since(start));
        }
      });
  if (status != 0) return status;
  if (!drawable) return fail("the window's surface is not 32-bit");
  std::cout << median(scale) << ' ' << median(area) << ' ' << median(rows) << ' '
            << median(plain_scale) << '\n';
  return 0;
}

// The GL implementation's own name for itself ("llvmpipe..." is Mesa's software one).
std::string gl_renderer_name() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string != nullptr ? get_string(kGlRenderer) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

int renderer_frames(int frames, const char* driver) {
  if (driver != nullptr) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // smoothed, as the sharp filter is
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(0, &display) != 0) return fail(SDL_GetError());
  SDL_Window* window =
      SDL_CreateWindow("window_frame_timer", 0, 0, display.w, display.h, SDL_WINDOW_BORDERLESS);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer != nullptr
          ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              rt::kScreenWidth, rt::kScreenHeight)
          : nullptr;
  if (texture == nullptr) return fail(SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool gl = std::strncmp(info.name, "opengl", 6) == 0;
  using Finish = void (*)();
  const auto finish = gl ? reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish")) : nullptr;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const rt::WindowOptions defaults;
  const rt::Rect box = rt::letterbox({w, h}, defaults.square_pixels, defaults.integer_scale);
  const SDL_Rect dest{box.x, box.y, box.w, box.h};
  rt::Screen screen;
  std::vector<std::uint32_t> frame(rt::kFramePixels, rt::kOpaque);
  std::vector<double> took;
  for (int i = 0; i < 30 + frames; ++i) {  // the first ones settle the window
    draw_stripes(screen, i);
    rest();
    const auto start = Clock::now();
    rt::paint_frame(screen, {}, rt::FramePixels(frame.data(), rt::kFramePixels));
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return fail(SDL_GetError());
    for (int y = 0; y < rt::kScreenHeight; ++y) {
      std::memcpy(static_cast<char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                  frame.data() + static_cast<std::ptrdiff_t>(y) * rt::kScreenWidth,
                  rt::kScreenWidth * sizeof(std::uint32_t));
    }
    SDL_UnlockTexture(texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
    SDL_RenderPresent(renderer);
    if (finish != nullptr) finish();  // the frame is drawn, not only queued
    if (i >= 30) took.push_back(ms_since(start));
  }
  std::cout << median(took) << ' ' << info.name;
  if (gl) std::cout << ' ' << gl_renderer_name();
  std::cout << '\n';
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc >= 2 ? std::atoi(argv[1]) : 0;
  const std::string mode = argc >= 3 ? argv[2] : "";
  if (frames >= 1 && argc == 2) return whole_frames(frames);
  if (frames >= 1 && argc == 3 && mode == "parts") return frame_parts(frames);
  if (frames >= 1 && (argc == 3 || argc == 4) && mode == "renderer")
    return renderer_frames(frames, argc == 4 ? argv[3] : nullptr);
  std::cerr << "usage: window_frame_timer FRAMES [parts | renderer [DRIVER]]\n";
  return 2;
}
