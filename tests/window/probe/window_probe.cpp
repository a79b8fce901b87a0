// Looks at and acts on a drill's window from outside, as the window tests need it:
//   close WINDOW               ask the window to close, as a window manager does
//   text WINDOW                print the 25 text rows the window shows
//   wait-row WINDOW ROW RE MS  wait until text row ROW (1-25) matches the regex RE
//   wait-screen WINDOW PNG MS SLACK
//                              wait until the window shows the screen in PNG, but for at
//                              most SLACK pixels (a blinking cursor); prints the wall time
//                              of the first match as "shown_at_us N"; at the timeout
//                              the window's screen goes to PNG-ACTUAL.png
//   screen-shows WINDOW PNG MS SLACK
//                              the same, read from what the screen shows where the window
//                              is (what the pupil sees), not from the window itself
//   cover WINDOW MS            lay a window of our own over WINDOW for MS milliseconds
//   unfocus                    give the keyboard focus to no window
//   wait-sound FILE MS         wait until FILE holds a sample that is not silence
//   count-sound FILE BYTES     print how many samples of its first BYTES are not silence
//   key-latency WINDOW ROW COL N  type N letters into the text cell at ROW, COL (each
//                              erased again with Backspace) and print the median time, in
//                              microseconds, from a key press to its letter in the window
//   first-content MS PROGRAM [ARG...]  start PROGRAM and print the milliseconds until its
//                              window shows anything but black; then end it with SIGTERM
//   mute-display FILE          be a display that takes connections and never answers:
//                              writes its DISPLAY name to FILE, then waits until killed
//   screen-text WINDOW         print the 25 text rows the screen shows where WINDOW is
//                              (what the pupil sees, not what the window holds)
// The text is read back from the window's pixels through the drills' own screen reader, so
// the tests see what the pupil sees. The sound files are SDL's disk driver output of 32-bit
// float samples. Status 0 on success, 1 on a timeout, 2 on misuse.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/dump.h"
#include "runtime/core/screen.h"
#include "runtime/display/scaling.h"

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

// Where the letterbox of the default 4:3 shape puts screen pixel (x, y) in a window of
// the given size: the window pixel at the centre of the screen pixel.
struct WindowSpot {
  int x;
  int y;
};
WindowSpot spot_of(const rt::Rect& box, int x, int y) {
  return {box.x + static_cast<int>((x + 0.5) * box.w / rt::kScreenWidth),
          box.y + static_cast<int>((y + 0.5) * box.h / rt::kScreenHeight)};
}

int colour_at(XImage* image, int x, int y) {
  const unsigned long pixel = XGetPixel(image, x, y);
  return nearest_colour(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                        channel(pixel, image->blue_mask));
}

// Samples the centre of each screen pixel inside the window's letterbox into screen
// memory, from the window itself or (from_root) from what the screen shows at the
// window's place; false if it cannot be read.
bool read_screen(Display* display, Window window, rt::Screen& screen, bool from_root = false) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  Window source = window;
  int left = 0;
  int top = 0;
  if (from_root) {
    Window child = 0;
    source = DefaultRootWindow(display);
    XTranslateCoordinates(display, window, source, 0, 0, &left, &top, &child);
  }
  ImageHandle image(XGetImage(display, source, left, top, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
  if (!image) return false;
  const rt::Rect box = rt::letterbox({attributes.width, attributes.height}, false, false);
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    for (int x = 0; x < rt::kScreenWidth; ++x) {
      const WindowSpot at = spot_of(box, x, y);
      screen.set_pixel(x, y, colour_at(image.get(), at.x, at.y));
    }
  }
  return true;
}

int print_text(Display* display, Window window, bool from_root) {
  rt::Screen screen;
  if (!read_screen(display, window, screen, from_root)) return kStatusTimeout;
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

std::int64_t wall_clock_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int differing_pixels(const rt::Screen& a, const rt::Screen& b) {
  int differing = 0;
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    for (int x = 0; x < rt::kScreenWidth; ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  }
  return differing;
}

int wait_screen(Display* display, Window window, const char* expected_png,
                std::chrono::milliseconds timeout, int slack, bool from_root = false) {
  rt::Screen expected;
  if (!rt::read_png(expected_png, expected)) {
    std::cerr << "window_probe: " << expected_png << " is not a screen picture\n";
    return kStatusMisuse;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  rt::Screen screen;
  int differing = -1;
  for (;;) {
    if (read_screen(display, window, screen, from_root)) {
      differing = differing_pixels(screen, expected);
      if (differing <= slack) {
        std::cout << "shown_at_us " << wall_clock_us() << '\n';
        return kStatusOk;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      const std::string actual_png =
          std::filesystem::path(expected_png).replace_extension().string() + "-ACTUAL.png";
      rt::write_png(screen, actual_png);
      std::cerr << "window_probe: the window never showed " << expected_png << " (" << differing
                << " pixels differ; its screen is in " << actual_png << "); it shows:\n"
                << rt::screen_text_joined(screen);
      return kStatusTimeout;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// A plain black window over the given one, placed by us, not by a window manager; the
// window beneath must draw itself again once it goes.
int cover(Display* display, Window window, std::chrono::milliseconds how_long) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return kStatusTimeout;
  int left = 0;
  int top = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
  XSetWindowAttributes settings{};
  settings.override_redirect = True;
  settings.background_pixel = BlackPixel(display, DefaultScreen(display));
  const Window lid = XCreateWindow(
      display, DefaultRootWindow(display), left, top, static_cast<unsigned>(attributes.width),
      static_cast<unsigned>(attributes.height), 0, CopyFromParent, InputOutput, CopyFromParent,
      CWOverrideRedirect | CWBackPixel, &settings);
  XMapRaised(display, lid);
  XSync(display, False);
  std::this_thread::sleep_for(how_long);
  XDestroyWindow(display, lid);
  XSync(display, False);
  return kStatusOk;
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

// The colours of the top seven pixel rows of a text cell (the eighth holds the cursor,
// which blinks), read from the window alone; empty if it cannot be read.
std::vector<int> read_cell(Display* display, Window window, int row, int col) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return {};
  const rt::Rect box = rt::letterbox({attributes.width, attributes.height}, false, false);
  const int x0 = (col - 1) * 8;
  const int y0 = (row - 1) * 8;
  const WindowSpot first = spot_of(box, x0, y0);
  const WindowSpot last = spot_of(box, x0 + 7, y0 + 6);
  ImageHandle image(XGetImage(display, window, first.x, first.y,
                              static_cast<unsigned>(last.x - first.x + 1),
                              static_cast<unsigned>(last.y - first.y + 1), AllPlanes, ZPixmap));
  if (!image) return {};
  std::vector<int> colours;
  for (int y = y0; y < y0 + 7; ++y) {
    for (int x = x0; x < x0 + 8; ++x) {
      const WindowSpot at = spot_of(box, x, y);
      colours.push_back(colour_at(image.get(), at.x - first.x, at.y - first.y));
    }
  }
  return colours;
}

// Presses and releases a key through the XTest extension, as a keyboard would.
void tap_key(Display* display, KeySym keysym, bool press, bool release) {
  const KeyCode code = XKeysymToKeycode(display, keysym);
  if (press) XTestFakeKeyEvent(display, code, True, CurrentTime);
  if (release) XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

// Waits until the cell differs from (changed) or equals (!changed) the given colours;
// false on a timeout.
bool wait_cell(Display* display, Window window, int row, int col, const std::vector<int>& blank,
               bool changed, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const std::vector<int> now = read_cell(display, window, row, col);
    if (!now.empty() && (now != blank) == changed) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

int key_latency(Display* display, Window window, int row, int col, int count) {
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (XTestQueryExtension(display, &event_base, &error_base, &major, &minor) == 0) {
    std::cerr << "window_probe: the display has no XTest extension\n";
    return kStatusMisuse;
  }
  const std::vector<int> blank = read_cell(display, window, row, col);
  if (blank.empty()) return kStatusTimeout;
  std::vector<long> latencies_us;
  for (int i = 0; i < count; ++i) {
    // Letters at odd moments of the cursor's blink and of the drill's rests.
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + (i * 37) % 110));
    const auto pressed = std::chrono::steady_clock::now();
    tap_key(display, XK_y, true, false);
    const bool shown =
        wait_cell(display, window, row, col, blank, true, pressed + std::chrono::seconds(2));
    const auto seen = std::chrono::steady_clock::now();
    tap_key(display, XK_y, false, true);
    if (!shown) {
      std::cerr << "window_probe: the letter never showed at row " << row << ", column " << col
                << '\n';
      return kStatusTimeout;
    }
    latencies_us.push_back(
        std::chrono::duration_cast<std::chrono::microseconds>(seen - pressed).count());
    tap_key(display, XK_BackSpace, true, true);
    if (!wait_cell(display, window, row, col, blank, false,
                   std::chrono::steady_clock::now() + std::chrono::seconds(2))) {
      std::cerr << "window_probe: Backspace never erased the letter\n";
      return kStatusTimeout;
    }
  }
  std::sort(latencies_us.begin(), latencies_us.end());
  const std::size_t middle = latencies_us.size() / 2;
  const long median = latencies_us.size() % 2 == 1
                          ? latencies_us[middle]
                          : (latencies_us[middle - 1] + latencies_us[middle]) / 2;
  std::cout << median << '\n';
  return kStatusOk;
}

// The shown top-level window of process pid, or 0.
Window window_of_process(Display* display, pid_t pid) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Window root_return = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count) ==
      0) {
    return 0;
  }
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data != nullptr) {
      if (items == 1 && format == 32 &&
          *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid)) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
          found = children[i];
        }
      }
      XFree(data);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool shows_anything(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  ImageHandle image(XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
  if (!image) return false;
  for (int y = 0; y < attributes.height; y += 2) {
    for (int x = 0; x < attributes.width; x += 2) {
      if ((XGetPixel(image.get(), x, y) & 0xFFFFFFu) != 0) return true;
    }
  }
  return false;
}

// Errors about a window that is still being made (or already gone) are expected here.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

int first_content(Display* display, std::chrono::milliseconds timeout, char** command) {
  XSetErrorHandler(ignore_x_error);
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return kStatusMisuse;
  if (child == 0) {
    execv(command[0], command);
    _exit(127);
  }
  int status = kStatusTimeout;
  const auto deadline = started + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const Window window = window_of_process(display, child);
    if (window != 0 && shows_anything(display, window)) {
      const auto took = std::chrono::steady_clock::now() - started;
      std::cout << static_cast<double>(
                       std::chrono::duration_cast<std::chrono::microseconds>(took).count()) /
                       1000.0
                << '\n';
      status = kStatusOk;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  if (status != kStatusOk) std::cerr << "window_probe: " << command[0] << " showed nothing\n";
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return status;
}

// X displays n listen on TCP port 6000 + n; this one takes the first free of 20..99.
int mute_display(const char* file) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return kStatusMisuse;
  int number = 20;
  for (; number < 100; ++number) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) break;
  }
  if (number == 100 || listen(listener, 16) != 0) {
    std::cerr << "window_probe: no free display port\n";
    return kStatusMisuse;
  }
  {
    std::ofstream out(file);
    out << "127.0.0.1:" << number << '\n';
  }
  std::vector<int> connections;  // held open, never read or answered
  for (;;) {
    const int connection = accept(listener, nullptr, nullptr);
    if (connection >= 0) connections.push_back(connection);
  }
}

int usage() {
  std::cerr
      << "usage: window_probe close WINDOW | text WINDOW | wait-row WINDOW ROW REGEX MS"
         " | wait-screen WINDOW PNG MS SLACK | screen-shows WINDOW PNG MS SLACK | cover WINDOW MS"
         " | unfocus | wait-sound FILE MS"
         " | count-sound FILE BYTES | key-latency WINDOW ROW COL N"
         " | first-content MS PROGRAM [ARG...] | screen-text WINDOW | mute-display FILE\n";
  return kStatusMisuse;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  // The sound commands and the mute display need no display.
  if (command == "mute-display" && argc == 3) return mute_display(argv[2]);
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
  if (command == "first-content" && argc >= 4) {
    return first_content(display.get(), std::chrono::milliseconds(std::atol(argv[2])), argv + 3);
  }
  if (command == "unfocus" && argc == 2) {
    XSetInputFocus(display.get(), None, RevertToNone, CurrentTime);
    XSync(display.get(), False);
    return kStatusOk;
  }
  if (argc < 3) return usage();
  const std::optional<Window> window = parse_window(argv[2]);
  if (!window) return usage();
  if (command == "close" && argc == 3) return ask_to_close(display.get(), *window);
  if (command == "text" && argc == 3) return print_text(display.get(), *window, false);
  if (command == "screen-text" && argc == 3) return print_text(display.get(), *window, true);
  if (command == "key-latency" && argc == 6) {
    const int row = std::atoi(argv[3]);
    const int col = std::atoi(argv[4]);
    const int count = std::atoi(argv[5]);
    if (row < 1 || row > rt::kTextRows || col < 1 || col > rt::kTextCols || count < 1) {
      return usage();
    }
    return key_latency(display.get(), *window, row, col, count);
  }
  if (command == "wait-row" && argc == 6) {
    const int row = std::atoi(argv[3]);
    if (row < 1 || row > rt::kTextRows) return usage();
    return wait_row(display.get(), *window, row, std::regex(argv[4]),
                    std::chrono::milliseconds(std::atol(argv[5])));
  }
  if (command == "wait-screen" && argc == 6) {
    return wait_screen(display.get(), *window, argv[3],
                       std::chrono::milliseconds(std::atol(argv[4])), std::atoi(argv[5]));
  }
  if (command == "screen-shows" && argc == 6) {
    return wait_screen(display.get(), *window, argv[3],
                       std::chrono::milliseconds(std::atol(argv[4])), std::atoi(argv[5]), true);
  }
  if (command == "cover" && argc == 4) {
    return cover(display.get(), *window, std::chrono::milliseconds(std::atol(argv[3])));
  }
  return usage();
}
