#include "runtime/window/display_answer.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

namespace rt {
namespace {

enum class DisplayKind { Other, X11, Wayland };

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The display SDL picks: the first driver SDL_VIDEODRIVER names, or X11 before Wayland,
// as the window's own list of drivers has them.
DisplayKind display_kind() {
  const std::string_view asked = environment("SDL_VIDEODRIVER");
  if (!asked.empty()) {
    const std::string_view first = asked.substr(0, asked.find(','));
    if (first == "x11") return DisplayKind::X11;
    if (first == "wayland") return DisplayKind::Wayland;
    return DisplayKind::Other;
  }
  if (!environment("DISPLAY").empty()) return DisplayKind::X11;
  if (!environment("WAYLAND_DISPLAY").empty()) return DisplayKind::Wayland;
  return DisplayKind::Other;
}

std::string display_name(DisplayKind kind) {
  if (kind == DisplayKind::X11) return std::string(environment("DISPLAY"));
  const std::string_view name = environment("WAYLAND_DISPLAY");
  return name.empty() ? "wayland-0" : std::string(name);
}

// The X server's answer to a new connection is its set-up block.
void ask_x11() {
  if (Display* display = XOpenDisplay(nullptr)) XCloseDisplay(display);
}

// A Wayland compositor answers a round trip. Its client library is SDL's own, loaded at
// run time as SDL loads it; without it there is nothing to ask.
void ask_wayland() {
  void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return;
  using Connect = void* (*)(const char*);
  using Call = int (*)(void*);
  using Disconnect = void (*)(void*);
  auto connect = reinterpret_cast<Connect>(dlsym(library, "wl_display_connect"));
  auto roundtrip = reinterpret_cast<Call>(dlsym(library, "wl_display_roundtrip"));
  auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "wl_display_disconnect"));
  if (connect != nullptr && roundtrip != nullptr && disconnect != nullptr) {
    if (void* display = connect(nullptr)) {
      roundtrip(display);
      disconnect(display);
    }
  }
  dlclose(library);
}

// Shared with the thread that asks; a thread still waiting at the limit is left to it.
struct Question {
  std::mutex mutex;
  std::condition_variable done;
  bool answered = false;
};

}  // namespace

bool display_answers_within(std::chrono::seconds limit, std::string& error) {
  const DisplayKind kind = display_kind();
  if (kind == DisplayKind::Other) return true;
  auto question = std::make_shared<Question>();
  std::thread([kind, question] {
    if (kind == DisplayKind::X11) ask_x11();
    if (kind == DisplayKind::Wayland) ask_wayland();
    const std::lock_guard lock(question->mutex);
    question->answered = true;
    question->done.notify_one();
  }).detach();
  std::unique_lock lock(question->mutex);
  if (question->done.wait_for(lock, limit, [&] { return question->answered; })) return true;
  error = "the display " + display_name(kind) + " did not answer within " +
          std::to_string(limit.count()) + " seconds";
  return false;
}

}  // namespace rt
