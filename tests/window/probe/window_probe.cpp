// Looks at and acts on a drill's window from outside, as the window tests need it:
//   close WINDOW               ask the window to close, as a window manager does
//   text WINDOW                print the 25 text rows the window shows
//   wait-row WINDOW ROW RE MS  wait until text row ROW (1-25) matches the regex RE
//   unfocus                    give the keyboard focus to no window
//   wait-sound FILE MS         wait until FILE holds a sample that is not silence
//   count-sound FILE BYTES     print how many samples of its first BYTES are not silence
// The text is read back from the window's pixels through the drills' own screen reader, so
// the tests see what the pupil sees. The sound files are SDL's disk driver output of 32-bit
// float samples. Status 0 on success, 1 on a timeout, 2 on misuse.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "runtime/core/dump.h"
#include "runtime/window/scaling.h"
#include "runtime/core/screen.h"

namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusTimeout = 1;
constexpr int kStatusMisuse = 2;
constexpr auto kPollStep = std::chrono::milliseconds(5);

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImageHandle = std::unique_ptr<XImage, ImageDestroyer>;

// A window that vanished makes a request fail; report it instead of Xlib's exit.
int report_x_error(Display* display, XErrorEvent* error) {
  std::array<char, 256> text{};
  XGetErrorText(display, error->error_code, text.data(), static_cast<int>(text.size()));
  std::cerr << "window_probe: X error: " << text.data() << '\n';
  std::exit(kStatusTimeout);
}

std::optional<Window> parse_window(const char* text) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 0);
  if (end == text || *end != '\0' || value == 0) return std::nullopt;
  return static_cast<Window>(value);
}

int channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1UL) == 0) ++shift;
  const unsigned long max = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255UL / max);
}

// The palette entry nearest to a window pixel (the smoothing filter blends at edges).
int nearest_colour(int r, int g, int b) {
  int best = 0;
  long best_distance = LONG_MAX;
  for (int i = 0; i < static_cast<int>(rt::kPaletteRgb.size()); ++i) {
    const auto rgb = rt::kPaletteRgb[static_cast<std::size_t>(i)];
    const long dr = r - static_cast<long>((rgb >> 16) & 0xFF);
    const long dg = g - static_cast<long>((rgb >> 8) & 0xFF);
    const long db = b - static_cast<long>(rgb & 0xFF);
    const long distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) best_distance = distance, best = i;
  }
  return best;
}

// Samples the centre of each screen pixel inside the window's letterbox (the default 4:3
// shape) into screen memory; false if the window cannot be read.
bool read_screen(Display* display, Window window, rt::Screen& screen) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  ImageHandle image(XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
  if (!image) return false;
  const rt::Rect box = rt::letterbox({attributes.width, attributes.height}, false, false);
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    const int wy = box.y + static_cast<int>((y + 0.5) * box.h / rt::kScreenHeight);
    for (int x = 0; x < rt::kScreenWidth; ++x) {
      const int wx = box.x + static_cast<int>((x + 0.5) * box.w / rt::kScreenWidth);
      const unsigned long pixel = XGetPixel(image.get(), wx, wy);
      screen.set_pixel(
          x, y,
          nearest_colour(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                         channel(pixel, image->blue_mask)));
    }
  }
  return true;
}

int print_text(Display* display, Window window) {
  rt::Screen screen;
  if (!read_screen(display, window, screen)) return kStatusTimeout;
  std::cout << rt::screen_text_joined(screen);
  return kStatusOk;
}

int wait_row(Display* display, Window window, int row, const std::regex& pattern,
             std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  rt::Screen screen;
  for (;;) {
    if (read_screen(display, window, screen)) {
      const auto rows = rt::screen_text(screen);
      if (std::regex_search(rows[static_cast<std::size_t>(row - 1)], pattern)) return kStatusOk;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      std::cerr << "window_probe: row " << row << " never matched; the window shows:\n"
                << rt::screen_text_joined(screen);
      return kStatusTimeout;
    }
    std::this_thread::sleep_for(kPollStep);
  }
}

// What a window manager sends when the pupil clicks the close button.
int ask_to_close(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return kStatusOk;
}

// Sounding samples among the first `limit` bytes of a sound file (from `offset` on).
std::uint64_t sounding_samples(const char* file, std::uint64_t limit, std::uint64_t& offset) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  in.seekg(static_cast<std::streamoff>(offset));
  std::uint64_t count = 0;
  std::uint32_t sample = 0;
  while (offset + sizeof sample <= limit &&
         in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
    offset += sizeof sample;
    if ((sample & 0x7FFFFFFFu) != 0) ++count;  // +0.0 and -0.0 are silence
  }
  return count;
}

int wait_sound(const char* file, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::uint64_t offset = 0;
  while (sounding_samples(file, UINT64_MAX, offset) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      std::cerr << "window_probe: " << file << " stayed silent\n";
      return kStatusTimeout;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return kStatusOk;
}

int usage() {
  std::cerr << "usage: window_probe close WINDOW | text WINDOW | wait-row WINDOW ROW REGEX MS"
               " | unfocus | wait-sound FILE MS | count-sound FILE BYTES\n";
  return kStatusMisuse;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  // The sound commands need no display.
  if (command == "wait-sound" && argc == 4) {
    return wait_sound(argv[2], std::chrono::milliseconds(std::atol(argv[3])));
  }
  if (command == "count-sound" && argc == 4) {
    std::uint64_t offset = 0;
    std::cout << sounding_samples(argv[2], std::strtoull(argv[3], nullptr, 10), offset) << '\n';
    return kStatusOk;
  }
  DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) {
    std::cerr << "window_probe: cannot open the display\n";
    return kStatusMisuse;
  }
  XSetErrorHandler(report_x_error);
  if (command == "unfocus" && argc == 2) {
    XSetInputFocus(display.get(), None, RevertToNone, CurrentTime);
    XSync(display.get(), False);
    return kStatusOk;
  }
  if (argc < 3) return usage();
  const std::optional<Window> window = parse_window(argv[2]);
  if (!window) return usage();
  if (command == "close" && argc == 3) return ask_to_close(display.get(), *window);
  if (command == "text" && argc == 3) return print_text(display.get(), *window);
  if (command == "wait-row" && argc == 6) {
    const int row = std::atoi(argv[3]);
    if (row < 1 || row > rt::kTextRows) return usage();
    return wait_row(display.get(), *window, row, std::regex(argv[4]),
                    std::chrono::milliseconds(std::atol(argv[5])));
  }
  return usage();
}
