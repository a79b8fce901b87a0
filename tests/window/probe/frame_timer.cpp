// Times whole window frames: opens the drills' window, makes it as large as the display,
// then changes every pixel of the screen and shows it, again and again, and prints the
// median time one whole frame takes to reach the window, in milliseconds.
//   window_frame_timer FRAMES
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/screen.h"
#include "runtime/core/window_options.h"
#include "runtime/window/sdl_backend.h"

int main(int argc, char** argv) {
  const int frames = argc == 2 ? std::atoi(argv[1]) : 0;
  if (frames < 1) {
    std::cerr << "usage: window_frame_timer FRAMES\n";
    return 2;
  }
  rt::WindowOptions options;
  options.mute = true;
  options.title = "window_frame_timer";
  std::string error;
  std::unique_ptr<rt::WindowBackend> backend = rt::make_sdl_backend(options, error);
  if (!backend) {
    std::cerr << "window_frame_timer: " << error << '\n';
    return 1;
  }
  // The only window there is; sized from outside the backend, with no window manager
  // needed.
  SDL_Window* window = SDL_GetWindowFromID(1);
  SDL_Rect display{};
  if (window == nullptr || SDL_GetDisplayBounds(0, &display) != 0) {
    std::cerr << "window_frame_timer: no window to size\n";
    return 1;
  }
  SDL_SetWindowPosition(window, 0, 0);
  SDL_SetWindowSize(window, display.w, display.h);
  rt::Screen screen;
  backend->show_screen(screen);
  // The window settles at its full size first.
  for (int i = 0; i < 30; ++i) backend->present();
  std::vector<double> took_ms;
  for (int i = 0; i < frames; ++i) {
    // Stripes that move each frame: every pixel changes, in all four colours.
    for (int y = 0; y < rt::kScreenHeight; ++y) {
      for (int x = 0; x < rt::kScreenWidth; ++x) screen.set_pixel(x, y, (x + y + i) % 4);
    }
    // Past one display frame since the last, so that showing does not wait for the next.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = std::chrono::steady_clock::now();
    backend->present();
    took_ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(took_ms.begin(), took_ms.end());
  std::cout << took_ms[took_ms.size() / 2] << '\n';
  return 0;
}
